// Compact text of the class model. A class model holds millions of short
// texts (names, types, declarations, file names); keeping each in its own
// std::string costs 32 bytes of handle, a heap block and malloc overhead per
// text. Here a text is an 8-byte handle to bytes kept in a StringArena:
// stored once, never changed, shared by plain copies of the handle.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qs {

class RecStr;

// Bump allocator for texts: bytes are copied into large blocks, each text
// preceded by its 32-bit length and followed by a NUL. Lists of texts are
// kept the same way. Nothing is freed until Reset or destruction, which free
// everything at once. Not thread-safe: one thread stores into an arena at a
// time.
class StringArena {
 public:
  StringArena() = default;
  ~StringArena();
  StringArena(const StringArena&) = delete;
  StringArena& operator=(const StringArena&) = delete;

  // Copies the bytes into the arena and returns the first of them, or null
  // for "". Throws std::length_error for a text of 4 GiB or more.
  const char* Store(std::string_view text);
  // The same, but a text equal to one stored earlier through StoreShared
  // gives the bytes stored then. For the short texts that repeat all over a
  // class library (types, parameters, base names).
  const char* StoreShared(std::string_view text);
  // Copies the handles into the arena, preceded by their count; null for
  // none.
  const RecStr* StoreList(const RecStr* items, size_t count);

  // Frees every block: all texts stored so far become invalid.
  void Reset();
  // Takes over the blocks of other (texts stored there stay valid and are
  // freed with this arena); other is left empty. Texts of other are not
  // shared with later StoreShared calls.
  void Adopt(StringArena& other);

  // Bytes taken by texts (lengths and NULs included) and bytes of blocks held.
  size_t BytesUsed() const { return m_used; }
  size_t BytesReserved() const { return m_reserved; }

 private:
  static constexpr size_t kBlockSize = size_t{1} << 20;
  // A text needing more than this gets a block of its own, so that starting
  // a new shared block never wastes more than this much of the old one.
  static constexpr size_t kOwnBlockFrom = kBlockSize / 16;

  char* NewBlock(size_t size);
  // Room for size bytes at a multiple of align (a power of two up to 8).
  char* Take(size_t size, size_t align);
  void GrowShared();

  std::vector<std::unique_ptr<char[]>> m_blocks;
  char* m_next = nullptr;
  size_t m_left = 0;
  size_t m_used = 0;
  size_t m_reserved = 0;
  // Open-addressing set of the texts stored through StoreShared (bytes null
  // = free). The hash is kept so that probing rarely touches the texts.
  struct SharedSlot {
    const char* bytes;
    size_t hash;
  };
  std::vector<SharedSlot> m_shared;
  size_t m_sharedCount = 0;
};

// Makes arena the one new texts of this thread are stored in, for the
// lifetime of the scope (scopes nest; the previous arena comes back).
// Without a scope, texts go to a process-wide arena that is never freed
// and is shared by all threads under a lock.
class ArenaScope {
 public:
  explicit ArenaScope(StringArena& arena);
  ~ArenaScope();
  ArenaScope(const ArenaScope&) = delete;
  ArenaScope& operator=(const ArenaScope&) = delete;

 private:
  StringArena* m_previous;
};

// Stores text in the current arena of this thread (see ArenaScope), with
// StringArena::Store or, when shared, StringArena::StoreShared.
const char* StoreInCurrentArena(std::string_view text, bool shared = false);
const RecStr* StoreListInCurrentArena(const RecStr* items, size_t count);

// An immutable text of the class model: 8 bytes, a pointer to bytes in an
// arena (null for ""). Copies share the bytes. Assigning or constructing from
// other text stores a copy in the current arena. Reads like a
// std::string_view; converts to std::string_view and std::string.
class RecStr {
 public:
  using value_type = char;
  using size_type = size_t;
  using const_iterator = const char*;
  using iterator = const_iterator;
  static constexpr size_t npos = std::string_view::npos;

  RecStr() noexcept = default;
  RecStr(std::string_view text) : m_p(StoreInCurrentArena(text)) {}
  RecStr(const std::string& text) : RecStr(std::string_view(text)) {}
  RecStr(const char* text) : RecStr(std::string_view(text)) {}

  RecStr& operator=(std::string_view text) {
    m_p = StoreInCurrentArena(text);
    return *this;
  }
  RecStr& operator=(const std::string& text) { return *this = std::string_view(text); }
  RecStr& operator=(const char* text) { return *this = std::string_view(text); }

  // A text stored once per arena however often it is made (see
  // StringArena::StoreShared).
  static RecStr Shared(std::string_view text) {
    RecStr r;
    r.m_p = StoreInCurrentArena(text, true);
    return r;
  }

  size_t size() const noexcept {
    if (!m_p) return 0;
    uint32_t n;
    std::memcpy(&n, m_p - sizeof n, sizeof n);
    return n;
  }
  size_t length() const noexcept { return size(); }
  bool empty() const noexcept { return m_p == nullptr; }
  const char* data() const noexcept { return m_p ? m_p : ""; }
  const char* c_str() const noexcept { return data(); }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }
  char operator[](size_t i) const noexcept { return data()[i]; }
  char front() const noexcept { return data()[0]; }
  char back() const noexcept { return m_p[size() - 1]; }

  std::string_view view() const noexcept { return {data(), size()}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const noexcept { return view(); }
  operator std::string() const { return str(); }

  size_t find(std::string_view what, size_t pos = 0) const noexcept { return view().find(what, pos); }
  size_t find(char c, size_t pos = 0) const noexcept { return view().find(c, pos); }
  std::string substr(size_t pos, size_t count = npos) const { return std::string(view().substr(pos, count)); }
  int compare(std::string_view other) const noexcept { return view().compare(other); }

  void clear() noexcept { m_p = nullptr; }

  friend bool operator==(const RecStr& a, const RecStr& b) noexcept {
    return a.m_p == b.m_p || a.view() == b.view();
  }
  friend bool operator==(const RecStr& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const RecStr& a, const std::string& b) noexcept { return a.view() == b; }
  friend bool operator==(const RecStr& a, const char* b) noexcept { return a.view() == b; }
  friend std::strong_ordering operator<=>(const RecStr& a, const RecStr& b) noexcept {
    return a.view() <=> b.view();
  }
  friend std::strong_ordering operator<=>(const RecStr& a, std::string_view b) noexcept {
    return a.view() <=> b;
  }
  friend std::strong_ordering operator<=>(const RecStr& a, const std::string& b) noexcept {
    return a.view() <=> std::string_view(b);
  }
  friend std::strong_ordering operator<=>(const RecStr& a, const char* b) noexcept {
    return a.view() <=> std::string_view(b);
  }

 private:
  const char* m_p = nullptr;
};

// An immutable list of texts of the class model: 8 bytes, a pointer to the
// handles kept in an arena after their count (null for an empty list). Made
// whole from other texts, stored in the current arena; copies share the
// handles. Reads like a const std::vector<RecStr>.
class RecStrList {
 public:
  using value_type = RecStr;
  using size_type = size_t;
  using const_iterator = const RecStr*;
  using iterator = const_iterator;

  RecStrList() noexcept = default;
  RecStrList(std::initializer_list<RecStr> items) : RecStrList(items.begin(), items.size()) {}
  RecStrList(const RecStr* items, size_t count) : m_p(StoreListInCurrentArena(items, count)) {}
  explicit RecStrList(const std::vector<RecStr>& items) : RecStrList(items.data(), items.size()) {}
  explicit RecStrList(const std::vector<std::string>& items);

  RecStrList& operator=(std::initializer_list<RecStr> items) { return *this = RecStrList(items); }
  RecStrList& operator=(const std::vector<std::string>& items) { return *this = RecStrList(items); }

  size_t size() const noexcept {
    if (!m_p) return 0;
    size_t n;
    std::memcpy(&n, reinterpret_cast<const char*>(m_p) - sizeof n, sizeof n);
    return n;
  }
  bool empty() const noexcept { return m_p == nullptr; }
  const RecStr* data() const noexcept { return m_p; }
  const RecStr* begin() const noexcept { return m_p; }
  const RecStr* end() const noexcept { return m_p + size(); }
  const RecStr& operator[](size_t i) const noexcept { return m_p[i]; }
  const RecStr& front() const noexcept { return m_p[0]; }
  const RecStr& back() const noexcept { return m_p[size() - 1]; }

  friend bool operator==(const RecStrList& a, const RecStrList& b) noexcept {
    return a.m_p == b.m_p || std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const RecStrList& a, const std::vector<std::string>& b) noexcept {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  const RecStr* m_p = nullptr;
};

static_assert(sizeof(RecStr) == sizeof(void*) && sizeof(RecStrList) == sizeof(void*));

// Concatenation gives a std::string, as it would for two std::strings.
std::string operator+(const RecStr& a, const RecStr& b);
std::string operator+(const RecStr& a, std::string_view b);
std::string operator+(const RecStr& a, const std::string& b);
std::string operator+(const RecStr& a, const char* b);
std::string operator+(const RecStr& a, char b);
std::string operator+(std::string_view a, const RecStr& b);
std::string operator+(const std::string& a, const RecStr& b);
std::string operator+(std::string&& a, const RecStr& b);
std::string operator+(const char* a, const RecStr& b);
std::string operator+(char a, const RecStr& b);

std::ostream& operator<<(std::ostream& out, const RecStr& text);

}  // namespace qs

template <>
struct std::hash<qs::RecStr> {
  size_t operator()(const qs::RecStr& text) const noexcept {
    return std::hash<std::string_view>{}(text.view());
  }
};

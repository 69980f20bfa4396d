/*
 * Stores model texts and lists of handles in bump-allocated blocks. Take cuts aligned room from
 * the current 1 MiB block or opens a new block. Store writes a 32-bit length before the bytes and
 * a NUL after them, and StoreShared first looks the text up in an open-addressing table.
 * ArenaScope sets a thread-local current arena, which the free store functions and the RecStr and
 * RecStrList constructors use; without a scope they use a process arena under a mutex. The
 * concatenation operators copy both sides into a new std::string.
 */
#include "core/model/rec_str.h"

#include <algorithm>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <type_traits>

namespace qs {

// ---- arena ----------------------------------------------------------------------

StringArena::~StringArena() = default;

char* StringArena::NewBlock(size_t size) {
  // Not zeroed: pages are only touched as texts are written into them.
  m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
  m_reserved += size;
  return m_blocks.back().get();
}

char* StringArena::Take(size_t size, size_t align) {
  // Bytes up to the next multiple of align: with m_next ending in 0x13 and align 8, pad is (8 - 3)
  // % 8 = 5. A null m_next gives 0, and the first branch is skipped anyway.
  const size_t pad = (align - reinterpret_cast<uintptr_t>(m_next) % align) % align;
  char* at;
  if (m_next && pad + size <= m_left) {
    at = m_next + pad;
    m_next = at + size;
    m_left -= pad + size;
  } else if (size > kOwnBlockFrom) {
    at = NewBlock(size);  // the shared block stays current
  } else {
    // Whatever is left of the old block stays unused from here on.
    at = NewBlock(kBlockSize);  // new[] gives memory aligned for any scalar
    m_next = at + size;
    m_left = kBlockSize - size;
  }
  // Only the requested bytes are counted, not padding or abandoned tails, so BytesUsed never
  // exceeds BytesReserved.
  m_used += size;
  return at;
}

const char* StringArena::Store(std::string_view text) {
  if (text.empty()) return nullptr;
  if (text.size() >= UINT32_MAX) throw std::length_error("text of the class model too long");
  const auto length = static_cast<uint32_t>(text.size());
  // Alignment 1 packs texts tightly, so the length prefix may be unaligned; that is why it is
  // written and read with memcpy. A 10-byte text takes 4 + 10 + 1 = 15 bytes.
  char* at = Take(sizeof length + text.size() + 1, 1);
  std::memcpy(at, &length, sizeof length);
  char* bytes = at + sizeof length;
  std::memcpy(bytes, text.data(), text.size());
  bytes[text.size()] = '\0';
  return bytes;
}

const RecStr* StringArena::StoreList(const RecStr* items, size_t count) {
  if (count == 0) return nullptr;
  static_assert(alignof(RecStr) <= sizeof(size_t) && std::is_trivially_copyable_v<RecStr>);
  // The count comes first and the handles follow, aligned to size_t so both sit aligned. On a
  // 64-bit build, three handles take 8 + 24 = 32 bytes.
  char* at = Take(sizeof count + count * sizeof(RecStr), sizeof(size_t));
  std::memcpy(at, &count, sizeof count);
  auto* list = reinterpret_cast<RecStr*>(at + sizeof count);
  std::uninitialized_copy_n(items, count, list);
  return list;
}

namespace {
size_t HashText(std::string_view text) { return std::hash<std::string_view>{}(text); }

// Reads the prefix that Store wrote just before the bytes, so it only applies to pointers returned
// by Store.
std::string_view StoredText(const char* bytes) {
  uint32_t n;
  std::memcpy(&n, bytes - sizeof n, sizeof n);
  return {bytes, n};
}
}  // namespace

void StringArena::GrowShared() {
  // The size starts at 64 and doubles, so it stays a power of two and hash & mask picks a slot.
  // Entries move over with their kept hashes, and no text is hashed again.
  std::vector<SharedSlot> old(std::max<size_t>(64, 2 * m_shared.size()), SharedSlot{nullptr, 0});
  old.swap(m_shared);
  const size_t mask = m_shared.size() - 1;
  for (const SharedSlot& slot : old) {
    if (!slot.bytes) continue;
    size_t i = slot.hash & mask;
    while (m_shared[i].bytes) i = (i + 1) & mask;
    m_shared[i] = slot;
  }
}

const char* StringArena::StoreShared(std::string_view text) {
  if (text.empty()) return nullptr;
  // This keeps the table at most half full, which ensures probing always finds a free slot. With
  // 64 slots, storing a 33rd text doubles the table first, even when the lookup then finds the
  // text already present.
  if (2 * (m_sharedCount + 1) > m_shared.size()) GrowShared();
  const size_t mask = m_shared.size() - 1;
  const size_t hash = HashText(text);
  size_t i = hash & mask;
  for (; m_shared[i].bytes; i = (i + 1) & mask)
    if (m_shared[i].hash == hash && StoredText(m_shared[i].bytes) == text) return m_shared[i].bytes;
  ++m_sharedCount;
  // Probing stopped at a free slot, which now takes the new text.
  m_shared[i] = {Store(text), hash};
  return m_shared[i].bytes;
}

// shrink_to_fit also gives back the table and the block list; every RecStr pointing into this
// arena is now dangling.
void StringArena::Reset() {
  m_shared.clear();
  m_shared.shrink_to_fit();
  m_sharedCount = 0;
  m_blocks.clear();
  m_blocks.shrink_to_fit();
  m_next = nullptr;
  m_left = 0;
  m_used = 0;
  m_reserved = 0;
}

void StringArena::Adopt(StringArena& other) {
  if (&other == this) return;
  // Only block ownership moves: m_next and m_left still point into this arena's own current block.
  for (auto& block : other.m_blocks) m_blocks.push_back(std::move(block));
  m_used += other.m_used;
  m_reserved += other.m_reserved;
  other.m_blocks.clear();
  other.m_shared.clear();
  other.m_sharedCount = 0;
  other.m_next = nullptr;
  other.m_left = 0;
  other.m_used = 0;
  other.m_reserved = 0;
}

// ---- current arena ------------------------------------------------------------------

namespace {

thread_local StringArena* t_current = nullptr;

// Texts made outside any scope (records built by hand, edits): kept for the
// life of the process. Never destroyed, so texts stay valid during exit.
struct SharedArena {
  std::mutex lock;
  StringArena arena;
};

SharedArena& ProcessArena() {
  static SharedArena* shared = new SharedArena;
  return *shared;
}

// Runs store on the current arena of this thread.
template <class Store>
auto InCurrentArena(Store store) {
  // An arena set by a scope belongs to this thread and needs no lock; the process arena stays
  // locked for the whole store.
  if (t_current) return store(*t_current);
  SharedArena& process = ProcessArena();
  std::lock_guard<std::mutex> guard(process.lock);
  return store(process.arena);
}

}  // namespace

// The previous arena is kept so that nested scopes restore it; scopes must end in reverse order on
// the thread that made them.
ArenaScope::ArenaScope(StringArena& arena) : m_previous(t_current) { t_current = &arena; }

ArenaScope::~ArenaScope() { t_current = m_previous; }

const char* StoreInCurrentArena(std::string_view text, bool shared) {
  if (text.empty()) return nullptr;
  return InCurrentArena(
      [&](StringArena& arena) { return shared ? arena.StoreShared(text) : arena.Store(text); });
}

const RecStr* StoreListInCurrentArena(const RecStr* items, size_t count) {
  if (count == 0) return nullptr;
  return InCurrentArena([&](StringArena& arena) { return arena.StoreList(items, count); });
}

RecStrList::RecStrList(const std::vector<std::string>& items) {
  // Each std::string is first stored as a RecStr in the current arena, then the handles are
  // copied; the temporary vector goes away but the texts stay.
  std::vector<RecStr> texts(items.begin(), items.end());
  m_p = StoreListInCurrentArena(texts.data(), texts.size());
}

// ---- operators ------------------------------------------------------------------------

namespace {
std::string Concat(std::string_view a, std::string_view b) {
  std::string r;
  r.reserve(a.size() + b.size());
  r.append(a);
  r.append(b);
  return r;
}
}  // namespace

std::string operator+(const RecStr& a, const RecStr& b) { return Concat(a, b); }
std::string operator+(const RecStr& a, std::string_view b) { return Concat(a, b); }
std::string operator+(const RecStr& a, const std::string& b) { return Concat(a, b); }
std::string operator+(const RecStr& a, const char* b) { return Concat(a, b); }
std::string operator+(const RecStr& a, char b) { return Concat(a, std::string_view(&b, 1)); }
std::string operator+(std::string_view a, const RecStr& b) { return Concat(a, b); }
std::string operator+(const std::string& a, const RecStr& b) { return Concat(a, b); }
// Appends into a's own buffer, reusing its allocation instead of making a new string.
std::string operator+(std::string&& a, const RecStr& b) { return std::move(a.append(b.view())); }
std::string operator+(const char* a, const RecStr& b) { return Concat(a, b); }
std::string operator+(char a, const RecStr& b) { return Concat(std::string_view(&a, 1), b); }

std::ostream& operator<<(std::ostream& out, const RecStr& text) { return out << text.view(); }

}  // namespace qs

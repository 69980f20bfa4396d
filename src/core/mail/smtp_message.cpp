/*
 * Builds and checks the parts of a plain-text mail. Recipients are kept in three arrays indexed by
 * SMTPRecipientType, the body is rewritten for the wire, and the header block carries a Date line
 * from a pluggable local clock. GetHeader and the connection's SMTP commands paste these texts in
 * unchanged, so CheckHeaderFields is what the connection calls before sending anything.
 */
#include "core/mail/smtp_message.h"

#include <cstdio>
#include <cstdlib>

#include "core/platform/cstr.h"

namespace qs {

namespace {

constexpr const char* kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A line break or NUL in a header text or command argument would end the line
// it is written on and start a new one of the sender's choosing.
bool HoldsLineBreak(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos; }

// An address goes between "<" and ">" in MAIL FROM and RCPT TO.
bool IsSafeAddress(std::string_view s) { return !HoldsLineBreak(s) && s.find_first_of("<>") == s.npos; }

// Addresses are joined by a bare comma; an empty list gives an empty text.
std::string JoinTexts(const std::vector<CSMTPAddress>& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    out += list[i].GetText();
  }
  return out;
}

}  // namespace

std::string CSMTPAddress::GetText() const {
  if (m_strDisplayName.empty()) return m_strAddress;
  return m_strDisplayName + " <" + m_strAddress + ">";
}

SMTPLocalTime SMTPCurrentLocalTime() {
  SMTPLocalTime now;
  const std::time_t t = std::time(nullptr);
  localtime_r(&t, &now.tmLocal);
  // tm_gmtoff is seconds east of UTC, so the sign flips: UTC+8 (28800 s) gives a bias of -480
  // minutes.
  now.nBias = static_cast<int>(-now.tmLocal.tm_gmtoff / 60);
  return now;
}

std::string FormatSMTPDate(const SMTPLocalTime& when) {
  const std::tm& tm = when.tmLocal;
  // The sign comes from the bias itself: a zone less than an hour from UTC
  // still shows on which side of it it lies ("-0030", not "+0030").
  const int offset = std::abs(when.nBias);
  char text[128];
  // Example: a bias of -480 gives offset 480, sign '+' and "+0800"; a bias of 30 gives "-0030".
  // The modulo forms keep the name indexes within 0..6 and 0..11 even when the tm fields are out
  // of range.
  std::snprintf(text, sizeof text, "%s, %02d %s %d %02d:%02d:%02d %c%02d%02d",
                kDayNames[(tm.tm_wday % 7 + 7) % 7], tm.tm_mday, kMonthNames[(tm.tm_mon % 12 + 12) % 12],
                tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec, when.nBias > 0 ? '-' : '+', offset / 60,
                offset % 60);
  return text;
}

int CSMTPMessage::AddRecipient(const CSMTPAddress& recipient, int type) {
  if (!IsRecipientType(type)) return -1;
  m_Recipients[type].push_back(recipient);
  // The index is a position within the array of that type only.
  return static_cast<int>(m_Recipients[type].size()) - 1;
}

bool CSMTPMessage::AddMultipleRecipients(std::string_view text, int type) {
  if (!IsRecipientType(type)) return false;
  size_t start = 0;
  // Using <= lets an empty text, or one ending in a separator, yield a last empty piece, which the
  // empty-address check skips. For example, "a@x;Bob <b@y>;" adds two recipients.
  while (start <= text.size()) {
    size_t end = text.find_first_of(",;", start);
    if (end == text.npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    start = end + 1;

    CSMTPAddress recipient;
    const int open = cs::Find(piece, '<');
    if (open < 0) {
      recipient.m_strAddress = cs::Trimmed(piece);
    } else {
      const int close = cs::Find(piece, '>', open + 1);
      if (close < 0) return false;
      recipient.m_strDisplayName = cs::Trimmed(cs::LeftView(piece, open));
      recipient.m_strAddress = cs::Trimmed(piece.substr(open + 1, close - open - 1));
    }
    if (!recipient.m_strAddress.empty()) AddRecipient(recipient, type);
  }
  return true;
}

int CSMTPMessage::GetNumberOfRecipients(int type) const {
  return IsRecipientType(type) ? static_cast<int>(m_Recipients[type].size()) : 0;
}

CSMTPAddress CSMTPMessage::GetRecipient(int index, int type) const {
  if (index < 0 || index >= GetNumberOfRecipients(type)) return {};
  return m_Recipients[type][index];
}

void CSMTPMessage::SetBody(std::string_view text) {
  m_strBody.clear();
  // Reserves a sixteenth more for the CR bytes and dots that may be inserted; the string still
  // grows if more are needed.
  m_strBody.reserve(text.size() + text.size() / 16);
  // The body follows the header's empty line, so its first byte starts a line too.
  bool lineStart = true;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // A CR LF pair is consumed as one line end, so it is not turned into two.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      m_strBody += "\r\n";
      lineStart = true;
      continue;
    }
    // Dot-stuffing: "a\n.b" becomes "a\r\n..b". The receiver strips the extra dot, so a line
    // holding only "." cannot end the data.
    if (lineStart && c == '.') m_strBody += '.';
    m_strBody += c;
    lineStart = false;
  }
}

std::string CSMTPMessage::GetHeader() const {
  // A null m_pfnLocalTime falls back to the real clock.
  return GetHeader(m_pfnLocalTime ? m_pfnLocalTime() : SMTPCurrentLocalTime());
}

std::string CSMTPMessage::GetHeader(const SMTPLocalTime& when) const {
  // The To line is written even with no To recipients, while Cc appears only when it has some.
  std::string header = "From: " + m_From.GetText() + "\r\nTo: " + JoinTexts(m_Recipients[SMTP_TO]) + "\r\n";
  if (!m_Recipients[SMTP_CC].empty()) header += "Cc: " + JoinTexts(m_Recipients[SMTP_CC]) + "\r\n";
  header += "Subject: " + m_strSubject + "\r\nDate: " + FormatSMTPDate(when) +
            "\r\nX-Mailer: " + m_strXMailer + "\r\n";
  if (!m_ReplyTo.m_strAddress.empty()) header += "Reply-To: " + m_ReplyTo.GetText() + "\r\n";
  header += "MIME-Version: 1.0\r\nContent-type: text/plain; charset=US-ASCII\r\n\r\n";
  return header;
}

bool CSMTPMessage::CheckHeaderFields(std::string* pWhy) const {
  auto fail = [pWhy](std::string why) {
    if (pWhy) *pWhy = std::move(why);
    return false;
  };
  auto checkAddress = [&](const CSMTPAddress& a, const char* field) {
    if (HoldsLineBreak(a.m_strDisplayName))
      return fail(std::string("The display name of the ") + field + " address holds a line break.");
    if (!IsSafeAddress(a.m_strAddress))
      return fail(std::string("The ") + field + " address holds a line break or an angle bracket.");
    return true;
  };
  // An unset From or Reply-To has empty texts, which pass these checks.
  if (!checkAddress(m_From, "From") || !checkAddress(m_ReplyTo, "Reply-To")) return false;
  // Indexed by recipient type, which counts from SMTP_TO = 0.
  const char* kFields[3] = {"To", "Cc", "Bcc"};
  for (int type = SMTP_TO; type <= SMTP_BCC; ++type)
    for (const CSMTPAddress& a : m_Recipients[type])
      if (!checkAddress(a, kFields[type])) return false;
  if (HoldsLineBreak(m_strSubject)) return fail("The subject holds a line break.");
  if (HoldsLineBreak(m_strXMailer)) return fail("The X-Mailer text holds a line break.");
  return true;
}

}  // namespace qs

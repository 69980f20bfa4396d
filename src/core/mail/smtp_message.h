// A plain-text e-mail for the SMTP transport: sender, recipients, subject,
// body and the header block that goes in front of the body. Strings are the
// bytes as given; nothing is encoded.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace qs {

// A mailbox with an optional display name.
class CSMTPAddress {
 public:
  CSMTPAddress() = default;
  explicit CSMTPAddress(std::string address) : m_strAddress(std::move(address)) {}
  CSMTPAddress(std::string displayName, std::string address)
      : m_strDisplayName(std::move(displayName)), m_strAddress(std::move(address)) {}

  // "Name <address>", or the address alone when there is no display name.
  std::string GetText() const;

  std::string m_strDisplayName;
  std::string m_strAddress;
};

// Recipient arrays of a message.
enum SMTPRecipientType : int {
  SMTP_TO = 0,
  SMTP_CC = 1,
  SMTP_BCC = 2,
};

// Local time as the Date header shows it: the broken-down local time and the
// zone's bias in minutes west of UTC (daylight saving included).
struct SMTPLocalTime {
  std::tm tmLocal{};
  int nBias = 0;
};

// The clock's local time now.
SMTPLocalTime SMTPCurrentLocalTime();

// The Date header's text: "Sun, 06 Jan 2002 09:05:03 +0800". Day and month
// names are always English.
std::string FormatSMTPDate(const SMTPLocalTime& when);

class CSMTPMessage {
 public:
  using LocalTimeSource = SMTPLocalTime (*)();

  // Appends to the array of the type and gives the new index; -1 for any
  // type other than To, Cc and Bcc.
  int AddRecipient(const CSMTPAddress& recipient, int type);
  // Adds every recipient of a list separated by "," or ";", each either a
  // bare address or "Name <address>"; pieces with an empty address are
  // skipped. False when a piece has "<" without a ">" after it (the pieces
  // before it stay added) or when the type is not a recipient type.
  bool AddMultipleRecipients(std::string_view text, int type);

  int GetNumberOfRecipients(int type) const;
  // The recipient at index of the array of the type (an empty address when
  // either is out of range).
  CSMTPAddress GetRecipient(int index, int type) const;

  // Stores the body ready for the wire: every line ends in CR LF (a lone CR
  // or LF becomes CR LF) and a dot that starts a line is doubled, so no line
  // of the body can end the mail data early.
  void SetBody(std::string_view text);
  const std::string& GetBody() const { return m_strBody; }

  // The header block, ending in the empty line that separates it from the
  // body. Bcc recipients never appear.
  std::string GetHeader() const;
  std::string GetHeader(const SMTPLocalTime& when) const;

  // Whether every text that goes into a header or an SMTP command is free
  // of CR, LF and NUL (and every address of "<" and ">"), so that none can
  // add a header line or a command. On false, *pWhy names the offending field.
  bool CheckHeaderFields(std::string* pWhy) const;

  CSMTPAddress m_From;
  std::string m_strSubject;
  std::string m_strXMailer = "CSMTPConnection v2.00";
  CSMTPAddress m_ReplyTo;
  // Where GetHeader() takes the current local time from; tests set a fixed
  // clock.
  LocalTimeSource m_pfnLocalTime = &SMTPCurrentLocalTime;

 private:
  static bool IsRecipientType(int type) { return type >= SMTP_TO && type <= SMTP_BCC; }

  std::string m_strBody;
  // To, Cc and Bcc, indexed by recipient type.
  std::vector<CSMTPAddress> m_Recipients[3];
};

}  // namespace qs

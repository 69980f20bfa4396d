// Fixed local times for the Date header of test messages, and the message
// the problem report sends.
#pragma once

#include "core/mail/smtp_message.h"

namespace qs::test {

inline SMTPLocalTime At(int year, int mon, int mday, int wday, int hour, int min, int sec, int bias) {
  SMTPLocalTime t;
  t.tmLocal.tm_year = year - 1900;
  t.tmLocal.tm_mon = mon - 1;
  t.tmLocal.tm_mday = mday;
  t.tmLocal.tm_wday = wday;
  t.tmLocal.tm_hour = hour;
  t.tmLocal.tm_min = min;
  t.tmLocal.tm_sec = sec;
  t.nBias = bias;
  return t;
}

inline SMTPLocalTime FixedClock() { return At(2001, 12, 19, 3, 18, 0, 0, -480); }

// The problem report's message: from the support mailbox under the user's
// name, to the support mailbox, a fixed clock.
inline CSMTPMessage ReportMessage() {
  CSMTPMessage m;
  m.m_pfnLocalTime = &FixedClock;
  m.m_From = CSMTPAddress("Li Lei", "support@x.example");
  m.m_ReplyTo = m.m_From;
  m.AddRecipient(CSMTPAddress("support@x.example"), SMTP_TO);
  m.SetBody("Description:\r\nline one\r\n.\r\n.hidden\r\nend");
  return m;
}

}  // namespace qs::test

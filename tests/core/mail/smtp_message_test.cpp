/*
 * Checks CSMTPAddress's text form and CSMTPMessage's pieces one by one: the per-type recipient
 * arrays, parsing of recipient lists, normalising of the body, the Date text, the zone bias read
 * from the C library, header building, and the check for line breaks in header fields. Each test
 * compares returned strings or counts with literal expectations. ReportMessage supplies a prepared
 * message, and At builds a local time from year, month, day, weekday, hour, minute, second and
 * bias in minutes.
 */
#include "core/mail/smtp_message.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "smtp_test_util.h"

namespace qs {
namespace {

using test::At;
using test::ReportMessage;

// Collects one type's recipients as text, by index, so a whole array can be compared in one step.
std::vector<std::string> Texts(const CSMTPMessage& m, int type) {
  std::vector<std::string> out;
  for (int i = 0; i < m.GetNumberOfRecipients(type); ++i) out.push_back(m.GetRecipient(i, type).GetText());
  return out;
}

TEST(SMTPAddress, TextFormShowsDisplayNameOnlyWhenPresent) {
  EXPECT_EQ(CSMTPAddress("Jane Doe", "jane@x.org").GetText(), "Jane Doe <jane@x.org>");
  EXPECT_EQ(CSMTPAddress("jane@x.org").GetText(), "jane@x.org");
  EXPECT_EQ(CSMTPAddress().GetText(), "");
}

// AddRecipient returns the index within that type's own array, so each type counts from 0; types 3
// and -1 return -1 and store nothing.
TEST(SMTPMessage, AddRecipientKeepsOneArrayPerTypeAndRefusesOtherTypes) {
  CSMTPMessage m;
  EXPECT_EQ(m.AddRecipient(CSMTPAddress("a@x"), SMTP_TO), 0);
  EXPECT_EQ(m.AddRecipient(CSMTPAddress("b@x"), SMTP_TO), 1);
  EXPECT_EQ(m.AddRecipient(CSMTPAddress("c@x"), SMTP_CC), 0);
  EXPECT_EQ(m.AddRecipient(CSMTPAddress("d@x"), SMTP_BCC), 0);
  EXPECT_EQ(m.AddRecipient(CSMTPAddress("e@x"), 3), -1);
  EXPECT_EQ(m.AddRecipient(CSMTPAddress("f@x"), -1), -1);
  EXPECT_EQ(Texts(m, SMTP_TO), (std::vector<std::string>{"a@x", "b@x"}));
  EXPECT_EQ(Texts(m, SMTP_CC), (std::vector<std::string>{"c@x"}));
  EXPECT_EQ(Texts(m, SMTP_BCC), (std::vector<std::string>{"d@x"}));
  // An index past the end gives an empty address, and an unknown type counts as having no
  // recipients.
  EXPECT_EQ(m.GetRecipient(5, SMTP_TO).m_strAddress, "");
  EXPECT_EQ(m.GetNumberOfRecipients(7), 0);
}

// Pieces are split at commas and semicolons, trimmed, and empty ones or ones with nothing between
// the brackets are skipped. An unclosed or reversed bracket makes the call return false, yet
// pieces before it stay added, as in the "a@x, Broken" case.
TEST(SMTPMessage, AddMultipleRecipientsSplitsAtCommaAndSemicolon) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<std::string> added;  // text forms, in order
  };
  const Case cases[] = {
      {"Jane Doe <jane@x.org>; bob@y.org", true, {"Jane Doe <jane@x.org>", "bob@y.org"}},
      {" a@x , b@x;c@x ", true, {"a@x", "b@x", "c@x"}},
      {",,;;", true, {}},
      {"", true, {}},
      {"Nobody <>, <  >, <c@x>", true, {"c@x"}},
      {"  Spaced Name   <  s@x  > trailing", true, {"Spaced Name <s@x>"}},
      {"a@x, Broken <b@x; c@x", false, {"a@x"}},
      {"Broken <b@x", false, {}},
      {"Reversed >b@x<", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CSMTPMessage m;
    EXPECT_EQ(m.AddMultipleRecipients(c.text, SMTP_CC), c.ok);
    EXPECT_EQ(Texts(m, SMTP_CC), c.added);
    // Only the type given is touched; the To array stays empty.
    EXPECT_EQ(m.GetNumberOfRecipients(SMTP_TO), 0);
  }
  CSMTPMessage m;
  // An unknown type makes the whole call fail.
  EXPECT_FALSE(m.AddMultipleRecipients("a@x", 3));
}

// Dots count as line starts only after a line break or at the very start, so "a.b.\r\n" passes
// unchanged while "a\r\n.b" becomes "a\r\n..b".
TEST(SMTPMessage, SetBodyEndsLinesInCrLfAndDoublesLineStartingDots) {
  struct Case {
    const char* in;
    const char* stored;
  };
  const Case cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"a.b.\r\n", "a.b.\r\n"},
      {"a\r\n.b", "a\r\n..b"},
      {"a\r\n..b", "a\r\n...b"},
      {"a\r\n.\r\nQUIT\r\n", "a\r\n..\r\nQUIT\r\n"},
      // The first line starts a line too: it follows the header's empty line.
      {".\r\nMAIL FROM:<x>", "..\r\nMAIL FROM:<x>"},
      // Lone line feeds and carriage returns reach the wire as CR LF.
      {"a\n.b\nc", "a\r\n..b\r\nc"},
      {"a\r.b", "a\r\n..b"},
      {"a\n\n.", "a\r\n\r\n.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    CSMTPMessage m;
    m.SetBody(c.in);
    EXPECT_EQ(m.GetBody(), c.stored);
  }
}

// The bias is minutes added to local time to reach UTC, so its sign flips in the text: -330 gives
// +0530, and 30 gives -0030. A weekday of 0 gives Sun and 6 gives Sat.
TEST(SMTPMessage, DateUsesEnglishNamesAndSignedZoneOffset) {
  struct Case {
    SMTPLocalTime when;
    const char* text;
  };
  const Case cases[] = {
      {At(2002, 1, 6, 0, 9, 5, 3, -480), "Sun, 06 Jan 2002 09:05:03 +0800"},
      {At(2001, 2, 5, 1, 23, 59, 59, -330), "Mon, 05 Feb 2001 23:59:59 +0530"},
      {At(2024, 3, 12, 2, 0, 0, 0, 300), "Tue, 12 Mar 2024 00:00:00 -0500"},
      {At(2024, 4, 17, 3, 12, 30, 1, 0), "Wed, 17 Apr 2024 12:30:01 +0000"},
      {At(2024, 5, 30, 4, 1, 2, 3, 210), "Thu, 30 May 2024 01:02:03 -0330"},
      {At(2024, 6, 7, 5, 1, 2, 3, -345), "Fri, 07 Jun 2024 01:02:03 +0545"},
      {At(2024, 7, 13, 6, 1, 2, 3, 600), "Sat, 13 Jul 2024 01:02:03 -1000"},
      {At(2024, 8, 1, 4, 1, 2, 3, -60), "Thu, 01 Aug 2024 01:02:03 +0100"},
      {At(2024, 9, 1, 0, 1, 2, 3, -765), "Sun, 01 Sep 2024 01:02:03 +1245"},
      // Less than an hour from UTC: the sign still tells the side.
      {At(2024, 10, 1, 2, 1, 2, 3, 30), "Tue, 01 Oct 2024 01:02:03 -0030"},
      {At(2024, 11, 1, 5, 1, 2, 3, -30), "Fri, 01 Nov 2024 01:02:03 +0030"},
      {At(2024, 12, 25, 3, 1, 2, 3, 0), "Wed, 25 Dec 2024 01:02:03 +0000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatSMTPDate(c.when), c.text);
}

// TZ is changed and tzset called per case, and the old value is restored afterwards so later tests
// keep the zone they started with.
TEST(SMTPMessage, CurrentLocalTimeTakesTheZoneBiasWithDaylightSaving) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  struct Case {
    const char* tz;
    int bias;
  };
  // Fixed zones (no daylight rule) and one always in daylight time.
  const Case cases[] = {{"UTC0", 0}, {"IST-5:30", -330}, {"EST5", 300}, {"XST3XDT2,J1/0,J365/25", 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    ::setenv("TZ", c.tz, 1);
    ::tzset();
    EXPECT_EQ(SMTPCurrentLocalTime().nBias, c.bias);
  }
  if (old)
    ::setenv("TZ", saved.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

TEST(SMTPMessage, HeaderWithoutCcOrReplyTo) {
  // With Reply-To emptied and no Cc recipient, both lines are left out, and the Bcc recipient
  // never appears in the header.
  CSMTPMessage m = ReportMessage();
  m.m_ReplyTo = CSMTPAddress();
  m.AddRecipient(CSMTPAddress("Second", "two@x.example"), SMTP_TO);
  m.AddRecipient(CSMTPAddress("hidden@x.example"), SMTP_BCC);
  // Without an argument, the Date line comes from the message's own local time.
  EXPECT_EQ(m.GetHeader(),
            "From: Li Lei <support@x.example>\r\n"
            "To: support@x.example,Second <two@x.example>\r\n"
            "Subject: \r\n"
            "Date: Wed, 19 Dec 2001 18:00:00 +0800\r\n"
            "X-Mailer: CSMTPConnection v2.00\r\n"
            "MIME-Version: 1.0\r\n"
            "Content-type: text/plain; charset=US-ASCII\r\n"
            "\r\n");
}

TEST(SMTPMessage, HeaderWithCcAndReplyTo) {
  CSMTPMessage m = ReportMessage();
  m.m_strSubject = "Crash on F5";
  m.AddRecipient(CSMTPAddress("c1@x"), SMTP_CC);
  m.AddRecipient(CSMTPAddress("Carbon", "c2@x"), SMTP_CC);
  m.AddRecipient(CSMTPAddress("hidden@x.example"), SMTP_BCC);
  // A time passed in is used for the Date line instead: bias -330 gives +0530.
  EXPECT_EQ(m.GetHeader(At(2001, 12, 19, 3, 18, 0, 0, -330)),
            "From: Li Lei <support@x.example>\r\n"
            "To: support@x.example\r\n"
            "Cc: c1@x,Carbon <c2@x>\r\n"
            "Subject: Crash on F5\r\n"
            "Date: Wed, 19 Dec 2001 18:00:00 +0530\r\n"
            "X-Mailer: CSMTPConnection v2.00\r\n"
            "Reply-To: Li Lei <support@x.example>\r\n"
            "MIME-Version: 1.0\r\n"
            "Content-type: text/plain; charset=US-ASCII\r\n"
            "\r\n");
}

// Each case puts a CR, LF or NUL into one header field, or in one case a stray closing bracket
// into the From address; CheckHeaderFields must return false and name the problem in its reason
// text.
TEST(SMTPMessage, HeaderFieldsWithLineBreaksAreRefused) {
  struct Case {
    const char* name;
    void (*spoil)(CSMTPMessage&);
  };
  const Case cases[] = {
      {"From name", [](CSMTPMessage& m) { m.m_From.m_strDisplayName = "Li\r\nBcc: victim@x"; }},
      {"From address", [](CSMTPMessage& m) { m.m_From.m_strAddress = "a@x>\r\nRCPT TO:<victim@x"; }},
      {"From address bracket", [](CSMTPMessage& m) { m.m_From.m_strAddress = "a@x> SIZE=1"; }},
      {"Reply-To name", [](CSMTPMessage& m) { m.m_ReplyTo.m_strDisplayName = std::string("Li\0x", 4); }},
      {"To address", [](CSMTPMessage& m) { m.AddRecipient(CSMTPAddress("a@x\nRCPT TO:<b@x>"), SMTP_TO); }},
      {"Cc name", [](CSMTPMessage& m) { m.AddMultipleRecipients("Evil\rX-Spam: yes <c@x>", SMTP_CC); }},
      {"Bcc address", [](CSMTPMessage& m) { m.AddMultipleRecipients("b@x\r\nDATA", SMTP_BCC); }},
      {"Subject", [](CSMTPMessage& m) { m.m_strSubject = "Hello\r\n\r\nforged body"; }},
      {"X-Mailer", [](CSMTPMessage& m) { m.m_strXMailer = "m\n"; }},
  };
  std::string why;
  // The untouched message passes, so any failure below comes from the single field each case
  // changes.
  EXPECT_TRUE(ReportMessage().CheckHeaderFields(&why));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSMTPMessage m = ReportMessage();
    c.spoil(m);
    // The reason is cleared, so each case's text comes from its own check.
    why.clear();
    EXPECT_FALSE(m.CheckHeaderFields(&why));
    EXPECT_NE(why.find("holds a line break"), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace qs

// Parsing the program's command line into its start-up command.
#include "app/command_line.h"

#include <QDir>
#include <QtTest>

#include "common/test_classes.h"

using namespace qs::gui;

// Table-driven check of ParseCommandLine: each row gives the argument list, without the program
// name, and the command, file and printer fields it must yield.
class CommandLineTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void parses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("printer");  // printer, driver, port
    // Rows that set no printer expect all three printer fields to be empty.
    const QStringList none{"", "", ""};
    QTest::newRow("nothing: new document") << QStringList{} << int(CCommandLineInfo::FileNew) << "" << none;
    QTest::newRow("a file opens") << QStringList{"/p/a.h"} << int(CCommandLineInfo::FileOpen) << "/p/a.h"
                                  << none;
    QTest::newRow("a project opens") << QStringList{"/p/Demo.qsp"} << int(CCommandLineInfo::FileOpen)
                                     << "/p/Demo.qsp" << none;
    // A second file is dropped, not opened as well.
    QTest::newRow("only the first file")
        << QStringList{"/p/a.h", "/p/b.h"} << int(CCommandLineInfo::FileOpen) << "/p/a.h" << none;
    QTest::newRow("print before the file")
        << QStringList{"--print", "/p/a.h"} << int(CCommandLineInfo::FilePrint) << "/p/a.h" << none;
    // -p is the short form of --print and may come after the file.
    QTest::newRow("print after the file")
        << QStringList{"/p/a.h", "-p"} << int(CCommandLineInfo::FilePrint) << "/p/a.h" << none;
    QTest::newRow("print without a file")
        << QStringList{"--print"} << int(CCommandLineInfo::FilePrint) << "" << none;
    // --print-to takes the file and then three more arguments, read in order as printer, driver
    // and port.
    QTest::newRow("print to") << QStringList{"--print-to", "/p/a.h", "lp0", "drv", "port"}
                              << int(CCommandLineInfo::FilePrintTo) << "/p/a.h"
                              << QStringList{"lp0", "drv", "port"};
    // Extra arguments after a plain --print do not fill the printer fields.
    QTest::newRow("printer ignored without print-to")
        << QStringList{"--print", "/p/a.h", "lp0"} << int(CCommandLineInfo::FilePrint) << "/p/a.h" << none;
    QTest::newRow("unregister") << QStringList{"--unregister"} << int(CCommandLineInfo::AppUnregister) << ""
                                << none;
    // Switch names match regardless of case, and --UnregServer is a second spelling of
    // --unregister.
    QTest::newRow("unregserver any case")
        << QStringList{"--UnregServer"} << int(CCommandLineInfo::AppUnregister) << "" << none;
    QTest::newRow("unknown switch ignored")
        << QStringList{"--frobnicate", "/p/a.h"} << int(CCommandLineInfo::FileOpen) << "/p/a.h" << none;
    // Paths that are not absolute are resolved against the current folder, so these expected
    // values are built with QDir at run time; after -- even a name starting with a dash is a file.
    QTest::newRow("after -- a dash file") << QStringList{"--", "-x.h"} << int(CCommandLineInfo::FileOpen)
                                          << QDir::current().absoluteFilePath("-x.h") << none;
    // A single dash is not read as a switch.
    QTest::newRow("a lone dash is a file") << QStringList{"-"} << int(CCommandLineInfo::FileOpen)
                                           << QDir::current().absoluteFilePath("-") << none;
    QTest::newRow("relative file made absolute") << QStringList{"sub/a.h"} << int(CCommandLineInfo::FileOpen)
                                                 << QDir::current().absoluteFilePath("sub/a.h") << none;
  }
  void parses() {
    QFETCH(QStringList, args);
    QFETCH(int, command);
    QFETCH(QString, file);
    QFETCH(QStringList, printer);
    const CCommandLineInfo info = ParseCommandLine(args);
    QCOMPARE(int(info.m_nShellCommand), command);
    QCOMPARE(info.m_strFileName, file);
    // The three printer strings are gathered into one list so that each row can compare them in a
    // single QCOMPARE.
    QCOMPARE((QStringList{info.m_strPrinterName, info.m_strDriverName, info.m_strPortName}), printer);
  }
};

static RegisterTest<CommandLineTest> registerCommandLineTest;
#include "command_line_test.moc"

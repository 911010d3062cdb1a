#pragma once

#include <QString>

class QCommandLineParser;
class QTextStream;

// The command line's print switches: "--print FILE" prints the job on the default printer,
// "--print-to PRINTER FILE" on the named one, without a dialog and without a window. A
// PRINTER ending in ".pdf" is a file that takes the printout, as a print-to-file driver would.
class CPrintSwitches {
public:
    static void AddOptions(QCommandLineParser& parser);
    // TRUE when the raw command line holds a print switch: the program then needs no display
    // and runs on the offscreen platform.
    static bool InArguments(int argc, char** argv);
    // Reads the switches; FALSE when none was given.
    bool Parse(const QCommandLineParser& parser);

    // Opens the job and prints it. 0 when it printed (or had nothing to print), else non-zero
    // with the reason on errors.
    int Run(QTextStream& errors) const;

    QString m_strFile;
    // Empty for the default printer.
    QString m_strPrinter;
};

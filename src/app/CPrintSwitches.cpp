/*
 * Prints a job from the command line without a window. The raw arguments are scanned before the
 * application object exists, Parse then reduces the switches to a file name and a printer name,
 * and Run turns those into an opened document, a configured printer and a run of pages. Run
 * reports problems on the given stream and returns 2 when there is no job to open and 3 when the
 * printer is missing or no page came out.
 */
#include "app/CPrintSwitches.h"

#include "document/CBolvarDoc.h"
#include "output/CJobPrintout.h"
#include "output/CPrintInfo.h"
#include "output/CPrintJob.h"
#include "platform/CPrompt.h"

#include <QCommandLineParser>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextStream>

namespace {

const QString kPrint = QStringLiteral("print");
const QString kPrintTo = QStringLiteral("print-to");

// Without a window the job's messages go to the error stream; questions are answered No.
class CStreamPrompt : public CPrompt {
public:
    explicit CStreamPrompt(QTextStream& errors) : m_errors(errors) {}
    Answer ShowMessage(const QString& text, Icon, Buttons buttons, const QString&) override {
        m_errors << text << Qt::endl;
        // Button sets other than Ok and YesNo get Cancel, so no question holds up the run.
        return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }

private:
    QTextStream& m_errors;
};

} // namespace

void CPrintSwitches::AddOptions(QCommandLineParser& parser) {
    parser.addOption(
        {kPrint, QStringLiteral("Prints the job on the default printer and ends."), QStringLiteral("file")});
    parser.addOption(
        {kPrintTo,
         QStringLiteral("Prints the job (the file after the switch) on the named printer and ends; a "
                        "printer ending in .pdf is a PDF file."),
         QStringLiteral("printer")});
}

bool CPrintSwitches::InArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        for (const char* name : {"--print", "-print", "--print-to", "-print-to"}) {
            // The '=' keeps longer words out: "--print=a" counts, "--printer" does not.
            if (argument == name || argument.startsWith(QByteArray(name) + '='))
                return true;
        }
    }
    return false;
}

bool CPrintSwitches::Parse(const QCommandLineParser& parser) {
    // With both switches given, --print wins, and the cleared printer name makes Run take the
    // default printer.
    if (parser.isSet(kPrint)) {
        m_strFile = parser.value(kPrint);
        m_strPrinter.clear();
        return true;
    }
    if (parser.isSet(kPrintTo)) {
        // The switch's own value is the printer, so the file is the first positional argument.
        // Without one the name stays empty and Run returns 2.
        m_strPrinter = parser.value(kPrintTo);
        const QStringList files = parser.positionalArguments();
        m_strFile = files.isEmpty() ? QString() : files.first();
        return true;
    }
    return false;
}

int CPrintSwitches::Run(QTextStream& errors) const {
    if (m_strFile.isEmpty()) {
        errors << "No job file to print." << Qt::endl;
        return 2;
    }
    CStreamPrompt prompt(errors);
    CBolvarDoc doc(prompt);
    if (!doc.OnOpenDocument(m_strFile)) {
        errors << "Cannot open the job " << m_strFile << "." << Qt::endl;
        return 2;
    }

    QPrinter printer(QPrinter::HighResolution);
    if (m_strPrinter.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_strPrinter);
    } else {
        const QPrinterInfo target =
            m_strPrinter.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(m_strPrinter);
        // Null covers both a missing default printer and an unknown name.
        if (target.isNull()) {
            errors << (m_strPrinter.isEmpty()
                           ? QStringLiteral("There is no default printer.")
                           : QStringLiteral("There is no printer named %1.").arg(m_strPrinter))
                   << Qt::endl;
            return 3;
        }
        printer.setPrinterName(target.printerName());
    }

    CJobPrintout printout(doc);
    CPrintInfo info;
    info.m_bDirect = true;
    // An empty job counts as success: the message is written, but the result is 0.
    if (!printout.OnPreparePrinting(info, nullptr) || info.IsEmpty()) {
        errors << "The job " << m_strFile << " has nothing to print." << Qt::endl;
        return 0;
    }
    // A result of 0 from RunPages is taken as a failure to print.
    if (CPrintJob::RunPages(printout, printer, info) == 0) {
        errors << "The job " << m_strFile << " could not be printed on "
               << (m_strPrinter.isEmpty() ? QStringLiteral("the default printer") : m_strPrinter) << "."
               << Qt::endl;
        return 3;
    }
    return 0;
}

#pragma once

#include <QPrinter>

#include <memory>

class CPrintable;
class QPrintPreviewDialog;
class QWidget;

// Print, Print Preview and Print Setup on the program's one printer, whose settings Print
// Setup changes for every later printout.
class CPrintRunner {
public:
    CPrintRunner();

    QPrinter& Printer() { return m_printer; }

    // The print dialog with the printout's pages, then the pages chosen. FALSE when nothing
    // was printed: nothing to print, the dialog cancelled, or the printer refused.
    bool Print(CPrintable& printable, QWidget* parent);
    // The preview of the printout, one page or two at once as it asks, ready to be shown;
    // none for a printout with nothing to print, so that no blank page is ever shown.
    std::unique_ptr<QPrintPreviewDialog> MakePreview(CPrintable& printable, QWidget* parent);
    void Preview(CPrintable& printable, QWidget* parent);
    // The page setup dialog on the printer.
    void PrintSetup(QWidget* parent);

private:
    QPrinter m_printer;
};

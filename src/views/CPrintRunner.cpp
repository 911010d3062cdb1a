/*
 * Runs the print, preview and page setup dialogs on the shared m_printer, so what one dialog sets
 * there is where the next one starts. Print and MakePreview first let the printable fill a
 * CPrintInfo and stop when it refuses or the info is empty; the pages themselves come from
 * CPrintJob::RunPages.
 */
#include "views/CPrintRunner.h"

#include "output/CPrintInfo.h"
#include "output/CPrintJob.h"
#include "output/CPrintable.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

CPrintRunner::CPrintRunner() : m_printer(QPrinter::HighResolution) {}

bool CPrintRunner::Print(CPrintable& printable, QWidget* parent) {
    CPrintInfo info;
    if (!printable.OnPreparePrinting(info, &m_printer) || info.IsEmpty())
        return false;
    QPrintDialog dialog(&m_printer, parent);
    dialog.setMinMax(info.GetMinPage(), info.GetMaxPage());
    dialog.setFromTo(info.GetMinPage(), info.GetMaxPage());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Without a chosen range info keeps the pages OnPreparePrinting gave it; choosing 2 to 4 of 10
    // replaces them with 2 and 4.
    if (m_printer.printRange() == QPrinter::PageRange) {
        info.m_nFromPage = m_printer.fromPage();
        info.m_nToPage = m_printer.toPage();
    }
    return CPrintJob::RunPages(printable, m_printer, info) > 0;
}

// The dialog holds a reference to printable, which must outlive it. The caller owns the dialog
// although parent is its Qt parent too, so it must be released before parent is destroyed.
std::unique_ptr<QPrintPreviewDialog> CPrintRunner::MakePreview(CPrintable& printable, QWidget* parent) {
    CPrintInfo prepared;
    prepared.m_bPreview = true;
    if (!printable.OnPreparePrinting(prepared, nullptr) || prepared.IsEmpty())
        return nullptr;
    auto dialog = std::make_unique<QPrintPreviewDialog>(&m_printer, parent);
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
                     [&printable, prepared](QPrinter* printer) {
                         // The preview requests its pages again when its page settings change; a
                         // fresh copy keeps one run's changes to info out of the next.
                         CPrintInfo info = prepared;
                         CPrintJob::RunPages(printable, *printer, info);
                     });
    if (auto* view = dialog->findChild<QPrintPreviewWidget*>())
        view->setViewMode(prepared.m_nNumPreviewPages > 1 ? QPrintPreviewWidget::FacingPagesView
                                                          : QPrintPreviewWidget::SinglePageView);
    return dialog;
}

void CPrintRunner::Preview(CPrintable& printable, QWidget* parent) {
    if (const std::unique_ptr<QPrintPreviewDialog> dialog = MakePreview(printable, parent))
        dialog->exec();
}

void CPrintRunner::PrintSetup(QWidget* parent) {
    QPageSetupDialog dialog(&m_printer, parent);
    dialog.exec();
}

#include "views/CBusItemView.h"

#include "document/CBolvarDoc.h"
#include "output/CDevicePrintout.h"
#include "platform/CNotifyEvent.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Single-line fields and the multi-line comment boxes are the form's edit fields; a field the
// user cannot change (disabled, or read-only such as an older revision's note) gives none.
QLineEdit* FocusedLine(bool changing) {
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return line && changing && line->isReadOnly() ? nullptr : line;
}

// Swallows the focus leaving a silenced field, before the field or its window sees it.
class CFocusOutEater : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::FocusOut; }
};

QPlainTextEdit* FocusedText(bool changing) {
    auto* text = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    return text && changing && text->isReadOnly() ? nullptr : text;
}

} // namespace

CBusItemView::CBusItemView(int templateId, CBusItemDoc* document, const CFormLinks& links, QWidget* parent)
    : QWidget(parent), m_nTemplateId(templateId), m_pDocument(document), m_links(links) {}

void CBusItemView::CutCopy(bool cut) {
    QString selected;
    if (QLineEdit* line = FocusedLine(cut))
        selected = line->selectedText();
    else if (QPlainTextEdit* text = FocusedText(cut))
        selected = text->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    if (selected.isEmpty())
        return;
    QApplication::clipboard()->setText(selected);
    if (!cut)
        return;
    if (QLineEdit* line = FocusedLine(cut)) {
        line->del();
        line->setModified(true);
    } else if (QPlainTextEdit* text = FocusedText(cut)) {
        text->textCursor().removeSelectedText();
        text->document()->setModified(true);
    }
}

// The clipboard text up to its first NUL replaces the selection.
void CBusItemView::OnEditPaste() {
    QString text = QApplication::clipboard()->text();
    if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0)
        text.truncate(nul);
    if (QLineEdit* line = FocusedLine(true)) {
        line->insert(text);
        line->setModified(true);
    } else if (QPlainTextEdit* edit = FocusedText(true)) {
        edit->insertPlainText(text);
    }
}

void CBusItemView::OnEditGroups() {
    if (m_links.busDoc)
        m_links.busDoc->OnEditGroups();
}

void CBusItemView::OnEditTimeSchedule() {
    if (m_links.busDoc)
        m_links.busDoc->OnEditTimeSchedule();
}

void CBusItemView::OnNotify(quint32, quint32) {}

bool CBusItemView::OnPreparePrinting(CPrintInfo& info, QPagedPaintDevice* printer) {
    if (!m_pDocument)
        return false;
    return CDevicePrintout(*m_pDocument).OnPreparePrinting(info, printer);
}

void CBusItemView::OnPrint(CPrintDC& dc, CPrintInfo& info) {
    if (m_pDocument)
        CDevicePrintout(*m_pDocument).OnPrint(dc, info);
}

bool CBusItemView::event(QEvent* event) {
    if (event->type() != CNotifyEvent::EventType())
        return QWidget::event(event);
    const auto* notify = static_cast<CNotifyEvent*>(event);
    OnNotify(notify->WParam(), notify->LParam());
    return true;
}

void CBusItemView::SilenceFocusedField() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused) || focused->property("silenced").toBool())
        return;
    // The scene windows' fields commit from their window's event filter, not by a signal.
    focused->blockSignals(true);
    focused->installEventFilter(new CFocusOutEater(focused));
    focused->setProperty("silenced", true);
}

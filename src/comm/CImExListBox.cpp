/*
 * Draws the model's entries through a delegate and turns clicks into check marks. The rows hold no
 * data: Rebuild only matches their number to the model's, and painting reads the entry at the
 * row's index from the model given to SetModel, so a change in the number of entries needs a
 * Rebuild. Drawing and hit testing share the same edge arithmetic, which keeps the box and its
 * click area aligned.
 */
#include "comm/CImExListBox.h"

#include "comm/transfer/CImExModel.h"
#include "comm/transfer/CModuleImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

const QColor kBusyFill(240, 240, 240);
const QColor kGreyText(144, 144, 144);
constexpr int kAddressWidth = 30;
constexpr int kLabelLeft = 40;

// Corners of the entry's rectangles as the list's layout gives them: left and top inside,
// right and bottom just outside, as the drawing rules count them.
struct CEdges {
    int l, t, r, b;
    explicit CEdges(const QRect& rect)
        : l(rect.left()), t(rect.top()), r(rect.right() + 1), b(rect.bottom() + 1) {}
    int Height() const { return b - t; }
};

// Takes back the 1 that CEdges added, since QRect counts its bottom right corner as inside.
QRect Span(int l, int t, int r, int b) {
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

// A square of the row's height less 4: in a row 20 high with r = 200 it runs from x = 172 up to,
// not including, 188.
QRect BoxOf(const CEdges& e) {
    return Span(e.r - 8 - e.Height(), e.t + 2, e.r - 12, e.b - 2);
}

class CEntryDelegate : public QStyledItemDelegate {
public:
    explicit CEntryDelegate(CImExListBox* list) : QStyledItemDelegate(list), m_pList(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), option.fontMetrics.height() + 4);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const CImExModel* model = m_pList->Model();
        // Rows can outnumber the entries until the next Rebuild; a row without an entry stays
        // undrawn.
        if (!model || index.row() >= model->EntryCount())
            return;
        const quint32 entry = model->Entries()[index.row()];
        const CEdges e(option.rect);
        const int address = CImExModel::EntryAddress(entry);
        const QString number = address ? QString::number(address) : QString();
        const QString label =
            CModuleImage::KindLabel(quint8(CImExModel::EntryKind(entry)), CImExModel::EntryOutputs(entry));
        const bool selected = option.state & QStyle::State_Selected;

        painter->save();
        // The selection shows only while the list is busy; otherwise a selected row looks like the
        // others.
        painter->fillRect(option.rect, selected && m_pList->IsBusy() ? kBusyFill : QColor(Qt::white));
        const QColor text =
            CImExModel::EntryStateOf(entry) == CImExModel::EntryTransfer ? QColor(Qt::black) : kGreyText;
        painter->setPen(text);
        painter->setFont(option.font);
        painter->drawText(Span(e.l, e.t, e.l + kAddressWidth, e.b), Qt::AlignRight | Qt::AlignVCenter,
                          number);
        painter->drawText(Span(e.l + kLabelLeft, e.t, e.r, e.b), Qt::AlignLeft | Qt::AlignVCenter, label);
        DrawBox(*painter, BoxOf(e), text, CImExModel::IsChecked(entry));
        painter->restore();
    }

private:
    static void DrawBox(QPainter& painter, const QRect& box, const QColor& colour, bool checked) {
        painter.setPen(QPen(colour, 0));
        painter.setBrush(Qt::NoBrush);
        // Keeps the busy fill out of an empty box; a checked box lets it show through.
        if (!checked)
            painter.fillRect(box.adjusted(1, 1, -1, -1), Qt::white);
        // The outline covers the box's last column and row, as a frame drawn inside it does.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        if (checked) {
            painter.drawLine(box.topLeft(), box.bottomRight());
            painter.drawLine(QPoint(box.right(), box.top()), QPoint(box.left(), box.bottom()));
        }
    }

    CImExListBox* m_pList;
};

} // namespace

CImExListBox::CImExListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new CEntryDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void CImExListBox::Rebuild(const CImExModel& model) {
    clear();
    for (int i = 0; i < model.EntryCount(); ++i)
        addItem(QString());
}

void CImExListBox::SetBusy(bool busy) {
    m_bBusy = busy;
    // The fill of the selected row depends on the busy flag, so what is on screen is now stale.
    viewport()->update();
}

QRect CImExListBox::CheckBoxRect(int row) const {
    return BoxOf(CEdges(visualItemRect(item(row))));
}

// With the same row 20 high and r = 200 it starts at x = 170, 2 left of the box, and takes the
// full height.
QRect CImExListBox::ToggleRect(int row) const {
    const CEdges e(visualItemRect(item(row)));
    return Span(e.r - 10 - e.Height(), e.t, e.r, e.b);
}

void CImExListBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int row = indexAt(at).row();
    // ToggleEntry stands last because it changes the model: a press below the last row (row -1) or
    // outside the toggle area never reaches it.
    if (row >= 0 && m_pModel && ToggleRect(row).contains(at) && m_pModel->ToggleEntry(row))
        viewport()->update(visualItemRect(item(row)));
    QListWidget::mousePressEvent(event);
}

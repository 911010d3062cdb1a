/*
 * Supplies the controls, list entries and pixel places from which the group dialogs are put
 * together. The Add functions create a control under its owner, mostly take its place in dialog
 * units through Place, and give it the id by which a dialog finds it again. AddList also fills the
 * list from ListEntries, so an entry's index has the same meaning in dialogs using that id. Narrow
 * lists share a single style object.
 */
#include "devices/groups/GroupDialogParts.h"

#include "devices/panels/PanelFormParts.h"
#include "platform/ControlId.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"

#include <QApplication>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionComplex>

namespace {

QStringList Numbers(int from, int to, int width) {
    QStringList numbers;
    for (int n = from; n <= to; ++n)
        numbers << QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    return numbers;
}

// The lists' arrow in a slim strip at the right; the entry takes the rest.
class CNarrowArrowStyle : public QProxyStyle {
public:
    static constexpr int kArrowWidth = 13;

    // A list 31 pixels wide covers columns 0 to 30: the arrow gets 17 to 29, leaving the last
    // column to the frame, and the entry gets 3 to 15. Other controls and parts keep the base
    // style's places.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect frame = option->rect;
        if (part == SC_ComboBoxArrow)
            return QRect(frame.right() - kArrowWidth, frame.top(), kArrowWidth, frame.height());
        return frame.adjusted(3, 2, -kArrowWidth - 2, -2);
    }
};

// Lists up to this wide take the slim arrow.
constexpr int kNarrowList = 90;

} // namespace

void GroupDialogParts::UseNarrowArrow(QComboBox* list) {
    static CNarrowArrowStyle* style = [] {
        auto* shared = new CNarrowArrowStyle;
        // A widget does not own the style set on it, so the application object does and deletes it
        // at its end. The application must therefore exist before the first call.
        shared->setParent(qApp);
        return shared;
    }();
    list->setStyle(style);
}

QRect GroupDialogParts::Place(int x, int y, int width, int pixelHeight) {
    return QRect(X(x), Y(y), X(width), pixelHeight);
}

QStringList GroupDialogParts::ListEntries(int id) {
    switch (id) {
    case IdType:
        return CGroup::TypeNames();
    case IdAutoOn:
        return {QStringLiteral("Automatic On"), QStringLiteral("No Automatic On")};
    case IdTimerHours:
        return Numbers(0, 3, 1);
    case IdTimerMinutes:
    case IdTimerSeconds:
        return Numbers(0, 59, 2);
    case IdBlinkWarning:
        // Starts at 1, so index 0 means 01 and index 4 means 05; in the timer lists index and
        // number are equal.
        return Numbers(1, 59, 2);
    case IdBlinkUnit:
        return {QStringLiteral("min."), QStringLiteral("sec.")};
    default:
        break;
    }
    return {};
}

void GroupDialogParts::UseDialogFont(QWidget* dialog) {
    dialog->setFont(PanelFormParts::FormFont());
}

QLabel* GroupDialogParts::AddLabel(QWidget* owner, const QString& text, const QRect& place, int id) {
    QLabel* label = PanelFormParts::AddLabel(owner, text, place);
    // Polishing gives the label its final font, without which the size hint below could measure
    // the wrong one.
    label->ensurePolished();
    if (const int more = label->sizeHint().width() - place.width(); more > 0 && !label->wordWrap()) {
        // Growth to the left stops at the owner's edge and the rest goes right: a label at 10 that
        // lacks 20 pixels moves to 0 and ends 10 further right.
        const int left = std::min(more, place.left());
        label->setGeometry(place.adjusted(-left, 0, more - left, 0));
    }
    if (id)
        ControlId::Set(label, id);
    return label;
}

CMyComboBox* GroupDialogParts::AddList(QWidget* owner, int id, int x, int y, int width) {
    auto* list = new CMyComboBox(id, owner);
    list->addItems(ListEntries(id));
    list->setGeometry(Place(x, y, width, 21));
    // Measured in pixels once the geometry is set: 33 units make 49 and take the slim arrow, 115
    // make 172 and do not.
    if (list->width() <= kNarrowList)
        UseNarrowArrow(list);
    return list;
}

QPushButton* GroupDialogParts::AddButton(QWidget* owner, int id, const QString& text, const QRect& place) {
    auto* button = new QPushButton(text, owner);
    ControlId::Set(button, id);
    button->setGeometry(place);
    return button;
}

CMyEdit* GroupDialogParts::AddEdit(QWidget* owner, int id, int x, int y, int width, int limit) {
    return PanelFormParts::AddEdit(owner, id, Place(x, y, width, 17), limit);
}

void GroupDialogParts::CommitFocusedField(QWidget* dialog) {
    QWidget* focus = dialog->focusWidget();
    // With the focus on another kind of control, or on none, both casts give null and nothing is
    // stored.
    if (auto* edit = qobject_cast<CMyEdit*>(focus))
        edit->Commit();
    else if (auto* text = qobject_cast<CMyTextEdit*>(focus))
        text->Commit();
}

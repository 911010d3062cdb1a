/*
 * Creates the labels, lists, edits and group boxes of a panel form at given pixel places, and
 * connects the form's controls to its one command hook. The Add functions only build and place a
 * control; its reports reach the form once it has also been passed to Connect. Each control is
 * created with its owner as parent.
 */
#include "devices/panels/PanelFormParts.h"

#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"

#include <QGroupBox>
#include <QLabel>

// The class is found by trying the casts in turn. A null pointer or a control of another class
// matches none of them and is passed over without a sign. The connection ends when context is
// destroyed.
void PanelFormParts::Connect(QWidget* control, QObject* context, const CommandHook& hook) {
    if (auto* edit = qobject_cast<CMyEdit*>(control))
        QObject::connect(edit, &CMyEdit::Notify, context, hook);
    else if (auto* list = qobject_cast<CMyComboBox*>(control))
        QObject::connect(list, &CMyComboBox::Notify, context, hook);
    else if (auto* button = qobject_cast<CMyButton*>(control))
        QObject::connect(button, &CMyButton::Notify, context, hook);
    else if (auto* text = qobject_cast<CMyTextEdit*>(control))
        QObject::connect(text, &CMyTextEdit::Notify, context, hook);
}

CMyEdit* PanelFormParts::AddEdit(QWidget* owner, int id, const QRect& place, int maxLength) {
    auto* edit = new CMyEdit(id, owner, maxLength);
    edit->setGeometry(place);
    return edit;
}

// Lists stand two pixels higher than the fields beside them.
CMyComboBox* PanelFormParts::AddList(QWidget* owner, int id, const QRect& place, const QStringList& entries) {
    auto* list = new CMyComboBox(id, owner);
    list->addItems(entries);
    list->setGeometry(place.translated(0, -2));
    return list;
}

QLabel* PanelFormParts::AddLabel(QWidget* owner, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, owner);
    label->setGeometry(place);
    return label;
}

QGroupBox* PanelFormParts::AddBox(QWidget* owner, int id, const QString& title, const QRect& place) {
    auto* box = new QGroupBox(title, owner);
    ControlId::Set(box, id);
    box->setGeometry(place);
    return box;
}

QFont PanelFormParts::FormFont() {
    QFont font(QStringLiteral("Arial"));
    // A size in pixels does not grow with the screen's resolution, as one in points would.
    font.setPixelSize(11);
    return font;
}

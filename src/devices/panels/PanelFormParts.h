#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

#include <functional>

class CMyComboBox;
class CMyEdit;
class QGroupBox;
class QLabel;
class QObject;
class QWidget;

// The pieces the panel forms are built of, placed in pixels of their owner, and the one way a
// form hears its controls: every shared control's report (id, code) goes to the form's
// command hook.
namespace PanelFormParts {

using CommandHook = std::function<void(int id, int code)>;

// Reports of a CMyEdit, CMyTextEdit, CMyComboBox or CMyButton go to hook.
void Connect(QWidget* control, QObject* context, const CommandHook& hook);
CMyEdit* AddEdit(QWidget* owner, int id, const QRect& place, int maxLength);
CMyComboBox* AddList(QWidget* owner, int id, const QRect& place, const QStringList& entries);
QLabel* AddLabel(QWidget* owner, const QString& text, const QRect& place);
QGroupBox* AddBox(QWidget* owner, int id, const QString& title, const QRect& place);
// The panel forms' font, whose metrics their pixel layouts are made for.
QFont FormFont();

// Places given in dialog units of that font, in pixels.
constexpr int DluX(int dlu) {
    return dlu * 3 / 2;
}
constexpr int DluY(int dlu) {
    return dlu * 13 / 8;
}

} // namespace PanelFormParts

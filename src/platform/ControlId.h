#pragma once

class QWidget;

// Every widget built for one of the forms' numbered controls carries its number, so that
// forms, dialogs and tests find a control by the id the layout gives it. The same ids repeat
// in several windows (each dimmer output column, the scene header): a window that numbers its
// own controls is a scope, and a lookup never looks inside another scope.
namespace ControlId {

void Set(QWidget* widget, int id);
// The id a widget carries, 0 for none.
int Of(const QWidget* widget);
// Marks widget as a window of its own numbering.
void MarkScope(QWidget* widget);
// The first widget under parent carrying id, outside nested scopes; none when absent.
QWidget* Find(const QWidget* parent, int id);

template <typename T> T* Find(const QWidget* parent, int id) {
    return qobject_cast<T*>(Find(parent, id));
}

} // namespace ControlId

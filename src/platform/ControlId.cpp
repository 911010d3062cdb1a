/*
 * Stores a control's number and the scope mark as dynamic properties on the widget itself, so they
 * live exactly as long as it does; Find walks the widget tree over them.
 */
#include "platform/ControlId.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kIdProperty = "bolvarControlId";
constexpr const char* kScopeProperty = "bolvarControlScope";

bool IsScope(const QWidget* widget) {
    return widget->property(kScopeProperty).toBool();
}

} // namespace

void ControlId::Set(QWidget* widget, int id) {
    widget->setProperty(kIdProperty, id);
}

int ControlId::Of(const QWidget* widget) {
    // An unset property converts to 0, so 0 cannot be used as a real id.
    return widget ? widget->property(kIdProperty).toInt() : 0;
}

void ControlId::MarkScope(QWidget* widget) {
    widget->setProperty(kScopeProperty, true);
}

// Breadth first, so that a control of the window itself is found before one deeper down.
QWidget* ControlId::Find(const QWidget* parent, int id) {
    // The start widget is expanded even when it is a scope, and is itself not compared.
    QList<const QWidget*> level{parent};
    while (!level.isEmpty()) {
        QList<const QWidget*> next;
        for (const QWidget* widget : level) {
            for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Tested before the scope mark, so a nested scope can be found although its
                // children are skipped.
                if (Of(child) == id)
                    return child;
                if (!IsScope(child))
                    next.append(child);
            }
        }
        level = next;
    }
    return nullptr;
}

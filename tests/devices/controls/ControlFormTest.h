#pragma once

#include "panels/PanelFormTest.h"
#include "platform/ControlId.h"

#include <memory>

// The control-device forms with the option lists they read, shown as the main window shows
// them, driven through their control ids.
class ControlFormTest : public PanelFormTest {
protected:
    void SetUp() override;

    template <typename View, typename Doc> View* Open(Doc* device) {
        form = std::make_unique<View>(device, Links());
        Show(*form);
        return static_cast<View*>(form.get());
    }
    template <typename T = QWidget> T* Field(int id) const { return ControlId::Find<T>(form.get(), id); }
    bool Shown(int id) const;
    // A communication notification as the main window forwards it.
    void Notify(int code, int detail, quint32 key);
    // A click on the row's load button; in Edit Loads the boxes of the first panel listed are
    // ticked (or unticked) and OK pressed, or Cancel without boxes.
    static void PickLoads(QWidget* button, const QList<int>& boxes);
    // Runs the event loop until the queued work of the form (deferred states, messages) is done.
    static void Settle();

    std::unique_ptr<CBusItemView> form;
};

#pragma once

#include <QString>

struct CGroupProperties;

// What the bus document asks of the windows that show it. The main window implements it
// and registers itself with the document; without one the document runs headless.
class CDocumentHost {
public:
    virtual ~CDocumentHost() = default;

    // The job cover page in the right pane.
    virtual void ShowCoverPage() = 0;
    // Refills the right pane's form when it shows a switch, contact-input device or
    // photocell card (their rows show group names and types).
    virtual void RefreshInputForm() = 0;
    // Called by Undo, Redo, New and Open before any device is destroyed or rewritten: the
    // right pane lets go of the form bound to a device. A device pointer is valid only until
    // the next Undo, Redo, New, Open, Delete or Paste; windows keep the address and fetch the
    // device again (RefreshAll or ShowCoverPage binds a form afterwards).
    virtual void DetachForm() = 0;
    // Rebuilds the bus tree and the right pane after undo and redo.
    virtual void RefreshAll() = 0;
    // The main window's auto-save countdown in 100-ms ticks (0 stops it).
    virtual void SetAutoSaveCountdown(int ticks) = 0;
    // The group and time-schedule editors, run modally.
    virtual void RunEditGroupsDialog() = 0;
    virtual void RunEditScheduleDialog() = 0;
    // The Group Properties dialog on values, run modally; TRUE when the user confirmed it and
    // values hold the answers. Without windows nothing is confirmed.
    virtual bool RunGroupProperties(CGroupProperties& values) {
        Q_UNUSED(values);
        return false;
    }
    // The save dialog of the DXF exports ("DXF Files (*.dxf)", default suffix "dxf", asking
    // before an existing file is replaced), proposing the name given (none: an empty field).
    // The chosen path, or empty when the user cancelled; without windows nothing is chosen.
    virtual QString ChooseDxfPath(const QString& proposedName) {
        Q_UNUSED(proposedName);
        return {};
    }
    // The maker's contact line that ends the drawing's notes, from the program's settings
    // ("Settings/MakerContact"); empty by default.
    virtual QString GetMakerContactLine() const { return {}; }
};

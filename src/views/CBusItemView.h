#pragma once

#include "output/CPrintable.h"

#include <QWidget>

class CBolvarDoc;
class CBolvarView;
class CBusItemDoc;
class CDeviceRequests;
class CFormHost;

// What a form works with: the main window, the bus tree, the job and the connection manager
// for live states. A form made outside the main window (a test) may have none of them.
struct CFormLinks {
    CFormHost* frame = nullptr;
    CBolvarView* tree = nullptr;
    CBolvarDoc* busDoc = nullptr;
    CDeviceRequests* requests = nullptr;
};

// The base of every form of the right pane: a device's form, bound to its device document,
// or the job cover page, bound to the job alone. The form never outlives the document it
// shows: the main window replaces or detaches it before that document goes.
class CBusItemView : public QWidget, public CPrintable {
    Q_OBJECT

public:
    CBusItemView(int templateId, CBusItemDoc* document, const CFormLinks& links, QWidget* parent = nullptr);

    int GetTemplateId() const { return m_nTemplateId; }
    // The device document the form shows; none for the cover page.
    CBusItemDoc* GetDocument() const { return m_pDocument; }
    CFormHost* GetMainFrame() const { return m_links.frame; }
    CBolvarView* GetBusTree() const { return m_links.tree; }
    CBolvarDoc* GetBusDoc() const { return m_links.busDoc; }
    CDeviceRequests* GetRequests() const { return m_links.requests; }

    // Fills the controls from the document once the form stands in its pane.
    virtual void OnInitialUpdate() {}
    // Rebuilds the rows that show groups (a switch's buttons, a contact input's inputs, a
    // photocell card's triggers) after the groups or schedules were edited elsewhere; the rest
    // of the form, and what it told the user on opening, stay as they are.
    virtual void UpdateFormRows() {}

    // Clipboard commands on the text of the focused edit field; anything else with the focus
    // is left alone.
    virtual void CutCopy(bool cut);
    void OnEditPaste();
    void OnEditGroups();
    void OnEditTimeSchedule();

    // The communication notification (code << 16 | detail, device key) that the main window
    // forwards to the form it shows, and the 100-ms poll (1009) while a session is open.
    virtual void OnNotify(quint32 wParam, quint32 lParam);

    // Printing the one device the form shows: its pages from 1, previewed two at once when
    // there are several. The cover page has no printout of its own (the job prints instead).
    bool OnPreparePrinting(CPrintInfo& info, QPagedPaintDevice* printer) override;
    void OnPrint(CPrintDC& dc, CPrintInfo& info) override;

    // A field still being edited when its form goes hands in nothing: the form is being torn
    // down, and the document may be on its way out too (undo, a new job). The main window
    // calls it before it takes the form out of its pane, forms first thing in their
    // destructors.
    void SilenceFocusedField();

signals:
    // The form changed what the bus tree shows of its device (name, location, address, size):
    // the tree rebuilds and selects the device at address again, keeping this form.
    void TreeRefreshRequested(int address);

protected:
    // A notification posted to the form itself is handled as one the main window forwards.
    bool event(QEvent* event) override;
    void RefreshTree(int address) { emit TreeRefreshRequested(address); }

private:
    int m_nTemplateId;
    CBusItemDoc* m_pDocument;
    CFormLinks m_links;
};

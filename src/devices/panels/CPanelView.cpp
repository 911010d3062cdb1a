/*
 * Gives device forms the common way from a control to the device and back. Connect sends each
 * control's events to the form's OnCommand, which can use the commit and store helpers here; those
 * compare with the device's value first, so an unchanged field marks nothing. Name and LCP number
 * go through CPanelIdentity, whose answer is written back into the field. The helpers work on the
 * document that GetDocument returns, which must exist while they run.
 */
#include "devices/panels/CPanelView.h"

#include "comm/CDeviceRequests.h"
#include "devices/panels/CPanelIdentity.h"
#include "devices/panels/PanelFormParts.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"
#include "views/COptionCombos.h"

#include <QLabel>

// Qt deletes the child controls later, in the base destructors, when the derived form's OnCommand
// is already gone. The focused field must therefore be silenced here, before that.
CPanelView::~CPanelView() {
    SilenceFocusedField();
}

void CPanelView::Connect(QWidget* control) {
    PanelFormParts::Connect(control, this, [this](int id, int code) { OnCommand(id, code); });
}

CMyEdit* CPanelView::AddEdit(QWidget* owner, int id, int x, int y, int w, int maxLength) {
    CMyEdit* edit = PanelFormParts::AddEdit(owner, id, QRect(x, y, w, 19), maxLength);
    Connect(edit);
    return edit;
}

CMyComboBox* CPanelView::AddList(QWidget* owner, int id, int x, int y, int w, const QStringList& entries) {
    CMyComboBox* list = PanelFormParts::AddList(owner, id, QRect(x, y, w, 21), entries);
    Connect(list);
    return list;
}

// An id that names neither kind of edit gives an empty text, the same as an empty field.
QString CPanelView::Text(int id) const {
    if (auto* edit = ControlId::Find<CMyEdit>(this, id))
        return edit->text();
    if (auto* text = ControlId::Find<CMyTextEdit>(this, id))
        return text->GetCrLfText();
    return {};
}

void CPanelView::SetText(int id, const QString& text) {
    if (auto* edit = ControlId::Find<CMyEdit>(this, id)) {
        edit->setText(text);
        // A text longer than its field shows from its start.
        edit->setCursorPosition(0);
    } else if (auto* box = ControlId::Find<CMyTextEdit>(this, id))
        box->SetCrLfText(text);
    else if (auto* label = ControlId::Find<QLabel>(this, id))
        label->setText(text);
}

void CPanelView::Select(int id, int index) {
    if (auto* list = ControlId::Find<CMyComboBox>(this, id))
        list->SetCurSelQuiet(index);
}

int CPanelView::Selection(int id) const {
    const auto* list = ControlId::Find<CMyComboBox>(this, id);
    return list ? list->currentIndex() : -1;
}

// The id must belong to an existing edit: the empty text that Text returns for any other would be
// stored as a new value.
bool CPanelView::StoreText(QString& field, int id) {
    const QString text = Text(id);
    if (text == field)
        return false;
    field = text;
    return true;
}

bool CPanelView::CommitTextField(int id, std::initializer_list<STextField> fields) {
    for (const STextField& f : fields) {
        if (f.id != id)
            continue;
        if (StoreText(*f.field, id)) {
            Mark();
            if (f.bTreeShows)
                RefreshTree();
        }
        // True means that the id was found, not that the text changed, so the caller can stop
        // looking for another handler.
        return true;
    }
    return false;
}

bool CPanelView::StoreItemData(int& field, int id) {
    // Starts from the stored value, so data left untouched by the lookup counts as no change.
    int data = field;
    if (!COptionCombos::GetComboItemData(ControlId::Find<CMyComboBox>(this, id), data, -1) || data == field)
        return false;
    field = data;
    return true;
}

bool CPanelView::StoreChoice(int& field, int id) {
    const int index = Selection(id);
    // Without a list or a choice the index is -1, which must not overwrite the stored one.
    if (index < 0 || index == field)
        return false;
    field = index;
    return true;
}

void CPanelView::CommitName(int nameId) {
    auto* edit = ControlId::Find<CMyEdit>(this, nameId);
    const CPanelIdentity::SAnswer answer = CPanelIdentity(*GetDocument()).CommitName(edit->text());
    edit->setText(answer.text);
    // Selecting comes after setText, which would clear the selection again. A refused name is thus
    // ready to be typed over.
    if (answer.select != CPanelIdentity::ESelect::None)
        edit->selectAll();
    if (answer.bChanged)
        RefreshTree();
}

void CPanelView::CommitLcpNumber(int lcpId, int nameId) {
    auto* edit = ControlId::Find<CMyEdit>(this, lcpId);
    const CPanelIdentity::SAnswer answer = CPanelIdentity(*GetDocument()).CommitLcpNumber(edit->text());
    edit->setText(answer.text);
    if (!answer.bChanged)
        return;
    // The document may have renamed the panel along with its number, so the name field is filled
    // again from the device.
    SetText(nameId, GetDocument()->m_strName);
    RefreshTree();
}

void CPanelView::SwitchLiveOutput(QWidget* stateButton, quint32 key) {
    auto* button = qobject_cast<CMyButton*>(stateButton);
    if (!button)
        return;
    // Only states 2 and 3 change places; a button in another state keeps its look, yet the request
    // below still goes out.
    if (button->GetState() == 2)
        button->SetState(3);
    else if (button->GetState() == 3)
        button->SetState(2);
    // Paints at once instead of waiting for the event loop, so the click shows before the request
    // is made.
    button->repaint();
    if (GetRequests())
        GetRequests()->RequestAction(key);
}

void CPanelView::Mark() {
    GetDocument()->SetModifiedFlag(true);
}

void CPanelView::RefreshTree() {
    CBusItemView::RefreshTree(GetDocument()->m_nFirstAddress);
}

// Null while the device has no bus document; callers must check.
CPrompt* CPanelView::Prompt() const {
    CBolvarDoc* bus = GetDocument()->GetBusDoc();
    return bus ? &bus->Prompt() : nullptr;
}

bool CPanelView::ShowsRestoredStep() const {
    const CBolvarDoc* bus = GetDocument()->GetBusDoc();
    return bus && bus->IsRestoringStep();
}

#pragma once

#include <QListWidget>

class CImExModel;

// The upload/download list: one row per entry of the model, drawn with its address, its
// module's label and a check box in the state's colour. A click on the box of a transferable
// entry flips its check mark; the selection marks the entry in transfer while the dialog is busy.
class CImExListBox : public QListWidget {
    Q_OBJECT

public:
    explicit CImExListBox(QWidget* parent = nullptr);

    // The rows anew from the model's entries.
    void Rebuild(const CImExModel& model);
    void SetModel(CImExModel* model) { m_pModel = model; }
    const CImExModel* Model() const { return m_pModel; }
    void SetBusy(bool busy);
    bool IsBusy() const { return m_bBusy; }
    // Where the check box of a row lies, in the list's viewport.
    QRect CheckBoxRect(int row) const;
    // The rectangle a click toggles in: from a little left of the box to the row's right end.
    QRect ToggleRect(int row) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    CImExModel* m_pModel = nullptr;
    bool m_bBusy = false;
};

#pragma once

#include "devices/controls/CControlView.h"

class CInterfaceDoc;

// The form of an interface card: where it is housed, what it links to and at what speed, its
// comments, enclosure, programming and power supply fields. The card type's address rule
// and the flush-mounting NEMA rule are applied when the form opens and on every change.
class CInterfaceView : public CControlView {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 107;

    CInterfaceView(CInterfaceDoc* card, const CFormLinks& links, QWidget* parent = nullptr);

    // Fills the form; a card off its type's address, or flush with another NEMA rating, is put
    // right, told and marked once the form stands in its pane.
    void OnInitialUpdate() override;
    void OnCommand(int id, int code) override;

    void ShowBaudRate();
    // Flush mounting: NEMA list disabled, rating 1 (told when it had to change); TRUE then.
    bool UpdateNemaRule();
    void WarnObsoleteType();

private:
    void CreateControls();
    void ApplyOpeningRules();
    void ChangeCardType();

    CInterfaceDoc* m_pCard;
};

#pragma once

#include "devices/panels/CSetOutputsBase.h"

class CDimmerDoc;

// Sets the relay type or voltage of many outputs of a dimmer panel at once. The panel's
// outputs have no zone numbers: for zones the value list stays empty and nothing is set.
class CSetOutputsDlg : public CSetOutputsBase {
    Q_OBJECT

public:
    CSetOutputsDlg(CDimmerDoc& panel, CSetOutputsHost* host, int mode, QWidget* parent = nullptr);

protected:
    int GetOutputCount() const override;
    bool IsPairedPosition(int position) const override;
    int GetOwner(int position) const override;
    int GetPartnerStep() const override { return 1; }
    QString GetValueText(int position) const override;
    QString GetLoadName(int output) const override;
    Qt::Alignment GetLoadNameAlignment() const override { return Qt::AlignLeft; }
    int* GetField(int output) override;
    // The type names of the panel's polarity, each by its second text, or by its text where
    // the option list gives no second one.
    void FillTypeList(QComboBox& list) override;
    void FillZoneList(QComboBox&) override {}

private:
    QString GetTypeListName() const;

    CDimmerDoc& m_outputs;
};

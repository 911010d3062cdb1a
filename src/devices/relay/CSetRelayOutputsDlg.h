#pragma once

#include "devices/panels/CSetOutputsBase.h"

class CRelayDoc;

// Sets the relay type, voltage or zone of many relays of a relay panel at once.
class CSetRelayOutputsDlg : public CSetOutputsBase {
    Q_OBJECT

public:
    CSetRelayOutputsDlg(CRelayDoc& panel, CSetOutputsHost* host, int mode, QWidget* parent = nullptr);

    // The position whose relay takes a paired position: the one above it in its column.
    int GetPartnerPosition(int position) const;

protected:
    int GetOutputCount() const override;
    bool IsPairedPosition(int position) const override;
    int GetOwner(int position) const override;
    int GetPartnerStep() const override;
    QString GetValueText(int position) const override;
    QString GetLoadName(int output) const override;
    Qt::Alignment GetLoadNameAlignment() const override { return Qt::AlignRight; }
    int* GetField(int output) override;
    void FillTypeList(QComboBox& list) override;
    // "N/A" and the zones the panel has.
    void FillZoneList(QComboBox& list) override;
    // Warns at once when the type picked is obsolete.
    void OnTypeSelChange(int type) override;

private:
    CRelayDoc& m_relays;
};

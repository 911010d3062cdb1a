// The switches' button engraving sheets.
#include "document/CBolvarDoc.h"
#include "document/CDocumentHost.h"
#include "document/COptionLists.h"
#include "output/CEngravingSheets.h"
#include "platform/CPrompt.h"

// Without a host there is no one to ask for the path, and an empty path ends the export without a
// message; only a failed Export is reported.
void CBolvarDoc::ExportEngravingDxf() {
    if (!m_pHost)
        return;
    const QString path = m_pHost->ChooseDxfPath(QString());
    if (path.isEmpty())
        return;
    CEngravingSheets sheets(*this, theOptionLists.Engrave());
    if (!sheets.Export(path))
        m_prompt.ShowMessage(QStringLiteral("Error writing file."), CPrompt::Icon::Stop,
                             CPrompt::Buttons::Ok);
}

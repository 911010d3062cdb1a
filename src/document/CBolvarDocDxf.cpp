// The job's DXF export: the file dialog, the drawing and its file.
#include "document/CBolvarDoc.h"
#include "document/CDocumentHost.h"
#include "output/CDxfExport.h"
#include "output/CDxfFile.h"
#include "platform/CPrompt.h"

#include <QSaveFile>

QString CBolvarDoc::GetDxfDefaultName() const {
    if (m_strPathName.isEmpty())
        return QStringLiteral("untitled.dxf");
    QString name = m_strPathName.mid(m_strPathName.lastIndexOf(u'/') + 1);
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
        name.truncate(dot);
    return name + QStringLiteral(".dxf");
}

void CBolvarDoc::ExportDxf() {
    if (!m_pHost)
        return;
    const QString path = m_pHost->ChooseDxfPath(GetDxfDefaultName());
    if (path.isEmpty())
        return;
    CDxfFile drawing;
    const bool built = CDxfExport::Build(*this, drawing, m_pHost->GetMakerContactLine());
    const QByteArray bytes = drawing.Data();
    // The file at the path changes only once the whole drawing is written.
    QSaveFile file(path);
    if (!built || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        m_prompt.ShowMessage(QStringLiteral("Error writing file."), CPrompt::Icon::Stop,
                             CPrompt::Buttons::Ok);
}

/*
 * Looks up the factory registered for a document's type and lets it build the form, or returns
 * null.
 */
#include "views/CFormRegistry.h"

#include "document/CBusItemDoc.h"

CBusItemView* CFormRegistry::Create(CBusItemDoc* document, const CFormLinks& links, QWidget* parent) const {
    if (!document)
        return nullptr;
    const auto found = m_factories.constFind(document->m_nType);
    return found == m_factories.constEnd() ? nullptr : (*found)(document, links, parent);
}

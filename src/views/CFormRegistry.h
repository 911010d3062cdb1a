#pragma once

#include "views/CBusItemView.h"

#include <QHash>

#include <functional>

// Which form shows a device of which type. Each device folder registers its forms; the bus
// tree asks for the form of the selected node and knows no form class itself.
class CFormRegistry {
public:
    using Factory =
        std::function<CBusItemView*(CBusItemDoc* document, const CFormLinks& links, QWidget* parent)>;

    void Register(int type, Factory factory) { m_factories.insert(type, std::move(factory)); }
    bool HasForm(int type) const { return m_factories.contains(type); }
    // A new form for the document, owned by parent; none when its type has no form.
    CBusItemView* Create(CBusItemDoc* document, const CFormLinks& links, QWidget* parent) const;

    // The factory of a form class for its own document class; none for a document of another class.
    template <typename View, typename Doc> static Factory FormOf() {
        return [](CBusItemDoc* document, const CFormLinks& links, QWidget* parent) -> CBusItemView* {
            auto* device = dynamic_cast<Doc*>(document);
            return device ? new View(device, links, parent) : nullptr;
        };
    }

private:
    QHash<int, Factory> m_factories;
};

/*
 * Builds the inspector's states through named factories and compares two of them by kind first, so
 * that the cell fields count only where a cell is shown.
 */
#include "InspectorState.h"

InspectorState InspectorState::cellContent(QString text, RowFieldType type, std::optional<QByteArray> bytes)
{
    InspectorState state;
    state.m_kind = Kind::cellContent;
    state.m_text = std::move(text);
    state.m_type = type;
    state.m_bytes = std::move(bytes);
    return state;
}

InspectorState InspectorState::docs()
{
    InspectorState state;
    state.m_kind = Kind::docs;
    return state;
}

bool operator==(const InspectorState &a, const InspectorState &b)
{
    if (a.m_kind != b.m_kind)
        return false;
    // Both kinds are equal here, so testing one is enough.
    if (a.m_kind != InspectorState::Kind::cellContent)
        return true;
    return a.m_text == b.m_text && a.m_type == b.m_type && a.m_bytes == b.m_bytes;
}

/*
 * Drops equal values, so a listener writing the same value back starts no loop.
 */
#include "InspectorBinding.h"

void InspectorBinding::setValue(const InspectorState &value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged(m_value);
}

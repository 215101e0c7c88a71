#pragma once

#include "project/InspectorState.h"

#include <QObject>

// What the inspector column beside a workbench shows, held by the workbench
// frame for all its tabs and shared by reference with each tab's main view,
// the results area and the inspector column, which read and write it. Every
// assignment that changes the value is announced. GUI thread.
class InspectorBinding : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] const InspectorState &value() const noexcept { return m_value; }
    void setValue(const InspectorState &value);

signals:
    void valueChanged(const InspectorState &value);

private:
    InspectorState m_value;
};

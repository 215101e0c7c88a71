/*
 * Announces a new message first, then the visibility that follows from it.
 */
#include "WarningBar.h"

void WarningBar::setShow(bool show)
{
    m_show = show;
    emit showChanged(m_show);
}

void WarningBar::setMessage(const QString &message)
{
    m_message = message;
    emit messageChanged(m_message);
    setShow(!m_message.isEmpty());
}

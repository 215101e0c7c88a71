/*
 * Stores the flag before signalling, and signals even when it is unchanged.
 */
#include "DocumentViewModel.h"

void DocumentViewModel::setHasOpenProjectWindow(bool open)
{
    m_hasOpenProjectWindow = open;
    emit hasOpenProjectWindowChanged(open);
}

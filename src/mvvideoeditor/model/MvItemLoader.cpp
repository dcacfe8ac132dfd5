/*
 * Brackets a scope with enterBusy and leaveBusy, tolerating a loader destroyed meanwhile.
 */
#include "MvItemLoader.h"

MvItemLoader::BusyScope::BusyScope(MvItemLoader* loader)
    : m_loader(loader) {
    if (m_loader)
        m_loader->enterBusy();
}

MvItemLoader::BusyScope::~BusyScope() {
    if (m_loader)
        m_loader->leaveBusy();
}

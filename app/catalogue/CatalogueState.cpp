/*
 * Gives states with nothing to reread a task that finishes at once.
 */
#include "CatalogueState.h"

QCoro::Task<> CatalogueState::readWhatFailed()
{
    co_return;
}

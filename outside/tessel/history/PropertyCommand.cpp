/*
 * Holds the two functions; Revert calls the second and drops its result.
 */
#include "outside/tessel/history/PropertyCommand.h"

namespace tessel {

CPropertyCommand::CPropertyCommand(std::function<bool(CReport&)> apply, std::function<bool(CReport&)> revert)
    : m_apply(std::move(apply))
    , m_revert(std::move(revert))
{
}

} // namespace tessel

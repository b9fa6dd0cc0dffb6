/*
 * Turns each poll's outcome into whether news is new and how many time units to wait, with a
 * counter that grows and then cycles.
 */
#include "designer/web/NewsBackOff.h"

namespace {

constexpr unsigned LongestCounter = 5;
constexpr unsigned CounterAfterLongest = 3;

} // namespace

CNewsBackOff::Step CNewsBackOff::After(
    const std::string& fetched, int status, const std::string& errorText, const std::string& shown)
{
    if (!fetched.empty() && fetched != shown) {
        m_counter = 0;
        return { true, 1 };
    }
    // A failure needs both a positive status and error text; a failure without text falls to the
    // last case unless it repeats the shown text.
    const bool failed = status > 0 && !errorText.empty();
    if (failed || fetched == shown) {
        ++m_counter;
        const unsigned wait = m_counter;
        if (m_counter >= LongestCounter)
            m_counter = CounterAfterLongest;
        return { false, wait };
    }
    return { false, 1 };
}

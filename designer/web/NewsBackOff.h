#pragma once

// How long the news thread waits after each poll of the site's news page, in
// time units (a minute in the designer; tests shorten the unit):
//
//   new news (a non-empty text that differs from the shown one)   1, counter 0
//   a failed fetch, or the same text again (both empty counts)   counter + 1
//                                                                 (5 -> 3 after)
//   an empty answer without error while news is shown            1
//
// so repeated failures wait 1, 2, 3, 4, 5, then 4 and 5 by turns until news
// arrives. The thread adds a short pause before every poll.

#include <string>

class CNewsBackOff {
public:
    struct Step {
        bool newNews = false;
        unsigned waitUnits = 0;
    };

    // The step after a poll that answered `fetched` with `status` (0 on
    // success) and `errorText`, while `shown` is the news text shown.
    Step After(const std::string& fetched, int status, const std::string& errorText, const std::string& shown);

    unsigned Counter() const { return m_counter; }

private:
    unsigned m_counter = 0;
};

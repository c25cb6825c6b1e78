// Test control of broadcast discovery: a test that knows how many agents on its loopback network
// answer a broadcast can end each broadcast's wait as soon as their answers are in, instead of
// waiting out the whole time-out for answers that cannot come.
#pragma once
#include <cstddef>
#include <vector>

namespace SnmpLayer {

// From now on a broadcast discovery ends its wait once it holds `answers` answers (or at its
// time-out, whichever comes first); 0, the default, waits the whole time-out, as a search of a
// real network must.
void setAnswersAwaited(size_t answers);
size_t answersAwaited();
// The next broadcasts, one each in turn, await these numbers of answers instead (for a network
// whose broadcasts fewer devices answer as a search goes on); once they are used up, the number
// of setAnswersAwaited again. setAnswersAwaited drops what is left of them.
void setAnswersAwaitedInTurn(const std::vector<size_t>& answers);

} // namespace SnmpLayer

#include "play/Quest.h"

namespace dc {

void Quest::Start() {}
void Quest::TotalTargetShow() {}
void Quest::RemaingTarget() {}
void Quest::CashAdd(int /*amount*/) {}

}  // namespace dc

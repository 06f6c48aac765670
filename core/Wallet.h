// The wallet and the per-mode cash totals: one adder, one rule for every writer.
#pragma once

#include <climits>
#include <string_view>

#include "core/Keys.h"

namespace dc::wallet {

/// balance + amount held within 0..INT_MAX: a purse is never in debt and never wraps.
constexpr int Sum(long long balance, long long amount) {
  const long long sum = balance + amount;
  return sum < 0 ? 0 : sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

/// The cash held under `purse` ("cash", the wallet, unless a mode's total is named).
int Balance(std::string_view purse = keys::cash);

/// Adds `amount` (a negative amount takes) to `purse` by Sum and returns the new balance.
/// Writes the store without saving it: the caller saves, alone or with what goes with it.
int Add(int amount, std::string_view purse = keys::cash);

/// Takes `amount` from the wallet when it holds that much; false, with nothing changed, when
/// it holds less or `amount` is negative. Does not save.
bool Spend(int amount);

}  // namespace dc::wallet

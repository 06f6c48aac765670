// The wallet's adder and its spending check.
#include "core/Wallet.h"

#include "engine/services/Prefs.h"

namespace dc::wallet {

// Cash totals stay in the preference store and are read afresh before each change.
int Balance(std::string_view purse) { return keys::ReadInt(purse); }

int Add(int amount, std::string_view purse) {
  const int balance = Sum(Balance(purse), amount);
  Prefs::SetInt(purse, balance);
  return balance;
}

bool Spend(int amount) {
  const int balance = Balance();
  // A negative amount would pass the balance test and add cash.
  if (amount < 0 || balance < amount) return false;
  Prefs::SetInt(keys::cash, balance - amount);
  return true;
}

}  // namespace dc::wallet

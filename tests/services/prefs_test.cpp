/*
 * Checks the static Prefs interface over an in-memory store: typed reads and writes, key listing,
 * swapping of the store, observers and grouped saves. The fixture installs a new MemoryStore
 * before each test and keeps a pointer to it, so a test can write through Prefs and then look
 * behind it at the save count and the stock of kept nodes. Writes show in reads at once, while
 * saves are counted apart from them. Because the store and the observers are shared static state,
 * the fixture resets them after each test.
 */
#include "engine/services/Prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Store.h"

namespace dc {
namespace {

class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    store_ = std::make_shared<MemoryStore>();
    Prefs::Use(store_);
  }
  // The observers capture vectors local to a test body, which are gone by now. One left installed
  // would touch dead memory on the next write or save.
  void TearDown() override {
    Prefs::SetSaveObserver({});
    Prefs::SetWriteObserver({});
    Prefs::Use(nullptr);
  }
  std::shared_ptr<MemoryStore> store_;
};

TEST_F(PrefsTest, MissingKeysReadAsTheTypeDefault) {
  EXPECT_EQ(Prefs::GetInt("CurrentMode"), 0);
  // Compares the bits because 0.0f == -0.0f is true; negative zero would have the bits 0x80000000.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Prefs::GetFloat("FillBar")), 0u);  // +0.0, not -0.0
  EXPECT_EQ(Prefs::GetString("LastClaim"), "");
  EXPECT_FALSE(Prefs::HasKey("LastClaim"));
}

TEST_F(PrefsTest, ReadingAnotherTypeGivesThatTypesDefault) {
  Prefs::SetInt("i", 7);
  Prefs::SetFloat("f", 2.5f);
  Prefs::SetString("s", "12");
  EXPECT_EQ(Prefs::GetFloat("i"), 0.0f);
  EXPECT_EQ(Prefs::GetString("i"), "");
  EXPECT_EQ(Prefs::GetInt("f"), 0);
  EXPECT_EQ(Prefs::GetString("f"), "");
  EXPECT_EQ(Prefs::GetInt("s"), 0);  // no parsing of "12"
  EXPECT_EQ(Prefs::GetFloat("s"), 0.0f);
  // HasKey ignores the type: the keys exist even though the mismatched reads above gave defaults.
  EXPECT_TRUE(Prefs::HasKey("i") && Prefs::HasKey("f") && Prefs::HasKey("s"));
}

TEST_F(PrefsTest, WritesAreVisibleAtOnceAndReplaceTheType) {
  Prefs::SetInt("cash", 1000);
  EXPECT_EQ(Prefs::GetInt("cash"), 1000);  // no Save yet
  EXPECT_EQ(store_->SaveCount(), 0u);
  Prefs::SetString("cash", "lots");
  EXPECT_EQ(Prefs::GetInt("cash"), 0);
  EXPECT_EQ(Prefs::GetString("cash"), "lots");
  Prefs::SetFloat("cash", -1.5f);
  EXPECT_EQ(Prefs::GetString("cash"), "");
  EXPECT_EQ(Prefs::GetFloat("cash"), -1.5f);
}

TEST_F(PrefsTest, KeysAreCaseSensitive) {
  Prefs::SetInt("Music", 1);
  Prefs::SetInt("music", 2);
  EXPECT_EQ(Prefs::GetInt("Music"), 1);
  EXPECT_EQ(Prefs::GetInt("music"), 2);
  EXPECT_FALSE(Prefs::HasKey("MUSIC"));
}

// New keys take the nodes the store made when it opened, one each, and every value reads back
// exactly, a kept node's old key and value gone, also once the stock is used up.
TEST_F(PrefsTest, NewKeysTakeKeptNodesAndEveryValueReadsBack) {
  using namespace std::string_literals;
  // Taken before the first write, as each new key lowers it.
  const std::size_t kept = store_->KeptNodes();
  ASSERT_EQ(kept, PrefNodeStock::kNodes);
  struct Write {
    std::string key;
    PrefValue value;
    std::size_t keptAfter;
  };
  // The expected count falls by one for each distinct key, not for each write: "fireCount" is
  // written three times and costs one node, and the four distinct keys end at kept - 4. The
  // explicit length and the s suffix keep the embedded nul bytes, which would otherwise cut the
  // strings short.
  const std::vector<Write> writes = {
      {"fireCount", std::int32_t{1}, kept - 1},
      {"fireCount", std::int32_t{2}, kept - 1},                          // the key's own node
      {"fireCount", std::string("two"), kept - 1},                       // another type, same node
      {std::string(PrefNodeStock::kKeyBytes * 3, 'k'), 0.5f, kept - 2},  // longer than the room
      {"nul\0key"s, std::string("v\0w", 3), kept - 3},
      {"", std::int32_t{-7}, kept - 4},
  };
  for (const Write& w : writes) {
    store_->Set(w.key, w.value);
    EXPECT_EQ(store_->KeptNodes(), w.keptAfter) << w.key;
  }
  EXPECT_EQ(Prefs::GetString("fireCount"), "two");
  EXPECT_EQ(Prefs::GetFloat(std::string(PrefNodeStock::kKeyBytes * 3, 'k')), 0.5f);
  EXPECT_EQ(Prefs::GetString("nul\0key"s), std::string("v\0w", 3));
  EXPECT_EQ(Prefs::GetInt(""), -7);

  // Past the stock a new key gets a node of its own.
  for (int i = 0; i < static_cast<int>(PrefNodeStock::kNodes) + 10; ++i)
    Prefs::SetInt("key" + std::to_string(i), i);
  // Four nodes went to the table above, leaving kNodes - 4 for kNodes + 10 new keys, so the last
  // 14 keys find the stock empty.
  EXPECT_EQ(store_->KeptNodes(), 0u);
  ASSERT_EQ(Prefs::Keys().size(), 4 + PrefNodeStock::kNodes + 10);
  for (int i = 0; i < static_cast<int>(PrefNodeStock::kNodes) + 10; ++i)
    EXPECT_EQ(Prefs::GetInt("key" + std::to_string(i)), i);
  EXPECT_EQ(Prefs::Keys().front().key, "");  // sorted by the keys written, not the nodes' old ones
}

TEST_F(PrefsTest, UseSwapsBackendAndNullGivesAFreshMemoryStore) {
  Prefs::SetInt("cash", 5);
  auto other = std::make_shared<MemoryStore>(PrefMap{{"cash", std::int32_t{9}}});
  Prefs::Use(other);
  EXPECT_EQ(Prefs::GetInt("cash"), 9);
  // Null drops the installed store but still leaves a usable backend, and the 9 does not carry
  // over into it.
  Prefs::Use(nullptr);
  ASSERT_NE(Prefs::Backend(), nullptr);
  EXPECT_FALSE(Prefs::HasKey("cash"));
  Prefs::Use(store_);
  // Swapping does not clear the replaced store; the fixture's pointer kept it alive with its 5.
  EXPECT_EQ(Prefs::GetInt("cash"), 5);
}

TEST_F(PrefsTest, KeysListsSortedKeysWithTypeAndPrintableValue) {
  // The length 11 counts the nul byte and the "!" after it; without it the text would end at the
  // nul.
  Prefs::SetString("b", std::string("say \"hi\"\n\0!", 11));
  Prefs::SetFloat("a", 0.1f);
  Prefs::SetInt("C", -3);
  Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  auto keys = Prefs::Keys();
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].key, "C");  // byte order: upper case first
  EXPECT_EQ(keys[0].type, PrefType::Int);
  EXPECT_EQ(keys[0].value, "-3");
  EXPECT_EQ(keys[1].key, "a");
  // The shortest text that reads back as the same float, not the digits of its exact binary value.
  EXPECT_EQ(keys[1].value, "0.1");
  EXPECT_EQ(keys[2].value, "say \\\"hi\\\"\\n\\x00!");
  EXPECT_EQ(keys[3].value, "nan");
}

TEST_F(PrefsTest, ObserversSeeWritesAndSaves) {
  std::vector<std::string> trace;
  Prefs::SetWriteObserver([&](std::string_view key, const PrefValue& value) {
    trace.push_back(std::string(key) + "=" + PrefValueText(value));
  });
  Prefs::SetSaveObserver(
      [&](std::size_t keys) { trace.push_back("save " + std::to_string(keys)); });
  Prefs::SetInt("cash", 1000);
  Prefs::SetString("Fire", "Lock");
  Prefs::Save();
  Prefs::Flush();
  // Save and Flush each report once, with the number of keys in the store, here 2, and not the
  // number of writes.
  EXPECT_EQ(trace, (std::vector<std::string>{"cash=1000", "Fire=Lock", "save 2", "save 2"}));
  EXPECT_EQ(store_->SaveCount(), 2u);
  EXPECT_EQ(Prefs::GetString("Fire"), "Lock");  // the observer got a copy, the store the value
}

// The Save in the outer group and the Flush in the inner one are both held back. Closing the inner
// group writes nothing, as the outer one is still open; closing the outer one makes a single save
// that covers both keys.
TEST_F(PrefsTest, ATransactionHoldsItsSavesAndFlushesOnceWhenTheOutermostCloses) {
  std::vector<std::size_t> saves;
  Prefs::SetSaveObserver([&](std::size_t keys) { saves.push_back(keys); });
  {
    PrefsTransaction outer;
    Prefs::SetInt("cash", 100);
    Prefs::Save();
    {
      PrefsTransaction inner;
      Prefs::SetInt("RewardDay", 1);
      Prefs::Flush();
    }
    EXPECT_TRUE(Prefs::InTransaction());
    EXPECT_EQ(store_->SaveCount(), 0u) << "nothing may reach the store before the group ends";
    EXPECT_EQ(Prefs::GetInt("RewardDay"), 1) << "writes are visible at once";
  }
  EXPECT_FALSE(Prefs::InTransaction());
  EXPECT_EQ(store_->SaveCount(), 1u);
  // The braces make a list of one element, so this expects one observer call reporting 2 keys.
  EXPECT_EQ(saves, std::vector<std::size_t>{2});
  // A group that wrote nothing writes nothing.
  { PrefsTransaction idle; }
  // Still 1 from the earlier group.
  EXPECT_EQ(store_->SaveCount(), 1u);
}

}  // namespace
}  // namespace dc

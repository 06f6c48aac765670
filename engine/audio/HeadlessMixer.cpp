// A mixer that records what plays, for tests and headless runs.
#include "engine/audio/HeadlessMixer.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace dc {

// Keeps two records beside the inherited mixing: a log of events and a table of voices started and
// not yet stopped. Start, Change and Stop go to the software mixer first; Change and Stop are then
// logged only for a voice found in the table, under the clip name stored at its start. The queries
// read these records alone, so a voice whose samples have run out still counts as playing until
// its Stop.
void HeadlessMixer::Record(MixerEvent::Kind kind, VoiceId voice, std::string clip,
                           const VoiceParams& params) {
  events_.push_back({kind, voice, std::move(clip), params, Time::GameTime(), Time::RealTime()});
}

void HeadlessMixer::Start(VoiceId voice, const AudioClipPtr& clip, const VoiceParams& params) {
  SoftwareMixer::Start(voice, clip, params);
  // A null clip is still recorded, under an empty name, although the software mixer adds no voice
  // for it.
  std::string name = clip ? clip->Name() : std::string();
  live_.push_back({voice, name, params});
  Record(MixerEvent::Kind::Start, voice, std::move(name), params);
}

void HeadlessMixer::Change(VoiceId voice, const VoiceParams& params) {
  SoftwareMixer::Change(voice, params);
  for (Live& l : live_)
    if (l.voice == voice) {
      l.params = params;
      Record(MixerEvent::Kind::Change, voice, l.clip, params);
    }
}

void HeadlessMixer::Stop(VoiceId voice) {
  SoftwareMixer::Stop(voice);
  auto it =
      std::find_if(live_.begin(), live_.end(), [&](const Live& l) { return l.voice == voice; });
  if (it == live_.end()) return;
  // Must come before the erase, which destroys the name and parameters copied here.
  Record(MixerEvent::Kind::Stop, voice, it->clip, it->params);
  live_.erase(it);
}

int HeadlessMixer::StartCount(std::string_view clip) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const MixerEvent& e) {
    return e.kind == MixerEvent::Kind::Start && e.clip == clip;
  }));
}

const VoiceParams* HeadlessMixer::Current(std::string_view clip) const {
  // New voices are appended, so walking backwards meets the newest first.
  for (auto it = live_.rbegin(); it != live_.rend(); ++it)
    if (it->clip == clip) return &it->params;
  return nullptr;
}

bool HeadlessMixer::IsPlaying(std::string_view clip) const { return Current(clip) != nullptr; }

bool HeadlessMixer::IsAudible(std::string_view clip) const {
  return std::any_of(live_.begin(), live_.end(), [&](const Live& l) {
    return l.clip == clip && !l.params.mute && l.params.volume > 0;
  });
}

}  // namespace dc

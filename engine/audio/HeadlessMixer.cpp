// A mixer that records what plays, for tests and headless runs.
#include "engine/audio/HeadlessMixer.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace dc {

// Logs what the engine tells the mixer and measures the sound those calls would have made. Start,
// Change and Stop share one pattern: bring the meters up to the present, pass the call to
// SoftwareMixer, then update the live table and append an event. Catching up comes first because
// the samples before the event must be rendered with the old voices and parameters. The queries
// read the log, the live table or the meters and render nothing themselves.
void HeadlessMixer::Record(MixerEvent::Kind kind, VoiceId voice, std::string clip,
                           const VoiceParams& params) {
  events_.push_back({kind, voice, std::move(clip), params, Time::GameTime(), Time::RealTime()});
}

void HeadlessMixer::Start(VoiceId voice, const AudioClipPtr& clip, const VoiceParams& params) {
  if (metering_) RenderTo(Time::RealTime());
  SoftwareMixer::Start(voice, clip, params);
  std::string name = clip ? clip->Name() : std::string();
  std::string kind;
  if (metering_ && clip) {
    kind = kindOf_ ? kindOf_(name) : std::string("other");
    auto it = kinds_.find(kind);
    if (it == kinds_.end())
      it = kinds_.emplace(kind, std::make_unique<KindMix>(SampleRate())).first;
    it->second->mixer.Start(voice, clip, params);
  }
  live_.push_back({voice, name, params, std::move(kind)});
  Record(MixerEvent::Kind::Start, voice, std::move(name), params);
}

void HeadlessMixer::Change(VoiceId voice, const VoiceParams& params) {
  if (metering_) RenderTo(Time::RealTime());
  SoftwareMixer::Change(voice, params);
  for (Live& l : live_)
    if (l.voice == voice) {
      l.params = params;
      if (auto it = kinds_.find(l.kind); it != kinds_.end())
        it->second->mixer.Change(voice, params);
      Record(MixerEvent::Kind::Change, voice, l.clip, params);
    }
}

void HeadlessMixer::Stop(VoiceId voice) {
  if (metering_) RenderTo(Time::RealTime());
  SoftwareMixer::Stop(voice);
  auto it =
      std::find_if(live_.begin(), live_.end(), [&](const Live& l) { return l.voice == voice; });
  // An id that is unknown or already stopped leaves no event.
  if (it == live_.end()) return;
  if (auto k = kinds_.find(it->kind); k != kinds_.end()) k->second->mixer.Stop(voice);
  Record(MixerEvent::Kind::Stop, voice, it->clip, it->params);
  live_.erase(it);
}

void HeadlessMixer::StartMetering(KindOf kindOf) {
  kindOf_ = std::move(kindOf);
  metering_ = true;
  renderedTo_ = Time::RealTime();
  sampleDebt_ = 0;
  mixMeter_ = LevelMeter(SampleRate());
}

void HeadlessMixer::RenderToNow() {
  if (metering_) RenderTo(Time::RealTime());
}

void HeadlessMixer::RenderTo(double realTime) {
  // A new world's clock starts again from zero: carry on from there.
  if (realTime < renderedTo_) renderedTo_ = realTime;
  // At 44100 samples a second a step of 0.0125 s is 551.25 samples: 551 are rendered and 0.25 is
  // carried, so about every fourth step renders 552. Without the carry the meters would slowly
  // fall behind the clock.
  const double exact = (realTime - renderedTo_) * SampleRate() + sampleDebt_;
  const auto frames = static_cast<int64_t>(exact);
  sampleDebt_ = exact - static_cast<double>(frames);
  renderedTo_ = realTime;
  constexpr int kChunk = 4096;
  buffer_.resize(kChunk);
  for (int64_t done = 0; done < frames; done += kChunk) {
    const int n = static_cast<int>(std::min<int64_t>(kChunk, frames - done));
    MixBuffer(buffer_.data(), n);
    mixMeter_.Add(buffer_.data(), n);
    for (auto& [name, k] : kinds_) {
      // A kind's mixer keeps its own voice positions, so it has to advance by the same n as the
      // full mix to stay in step.
      k->mixer.MixSum(buffer_.data(), n);
      k->meter.Add(buffer_.data(), n);
    }
  }
}

const LevelMeter* HeadlessMixer::KindLevels(std::string_view kind) const {
  auto it = kinds_.find(kind);
  return it == kinds_.end() ? nullptr : &it->second->meter;
}

std::vector<std::string> HeadlessMixer::Kinds() const {
  std::vector<std::string> out;
  for (const auto& [name, k] : kinds_) out.push_back(name);
  return out;
}

int HeadlessMixer::StartCount(std::string_view clip) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const MixerEvent& e) {
    return e.kind == MixerEvent::Kind::Start && e.clip == clip;
  }));
}

const VoiceParams* HeadlessMixer::Current(std::string_view clip) const {
  // Start appends, so walking backwards finds the newest voice first. The pointer reaches into
  // live_ and may dangle after the next Start or Stop.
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

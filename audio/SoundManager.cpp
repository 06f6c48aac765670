#include "audio/SoundManager.h"

namespace dc {

void SoundManager::soundBttn() {}
void SoundManager::ChkPointsound() {}
void SoundManager::Chestsound() {}
void SoundManager::PauseSound() {}
void SoundManager::ResumeSound() {}
void SoundManager::SoundStop() {}

}  // namespace dc

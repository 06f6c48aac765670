#include "audio/MusicManager.h"

namespace dc {

void MusicManager::playGameMusic() {}
void MusicManager::playMenuMusic() {}
void MusicManager::PauseMusic() {}
void MusicManager::ResumeMusic() {}

}  // namespace dc

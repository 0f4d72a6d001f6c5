#include "menus/TutorialProcess.h"

namespace fw::menus {

void TutorialProcess::StartTutorial(Transform* /*cameraTransform*/) { isStarted = true; }

}  // namespace fw::menus

#ifndef DESKTOP_H
#define DESKTOP_H

#include <memory>
#include <string>

#include "desktopbackend.h"
#include "desktopenv.h"

// The desktop of the session env describes, made once; null with a one-line
// reason when there is none to use.
std::unique_ptr<CDesktop> Choose_Desktop(const SDesktopEnv& env, std::string* reason);

#endif

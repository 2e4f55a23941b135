#pragma once
// Everything of the reactive-streams library.

#include "platform/rx/Disposable.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/ReplaySubject.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/rx/Unit.hpp"

// The drag family's test fixture (a drag exercise on a headless stage, driven by the pupil's
// drags and clicks), compiled into this program too so both programs drive their exercises
// the same way.
#include "exercises_drag/drag_fixture.cpp"

#pragma once
// The input layer's frame-start step (engine-internal): the scripted feed, the depth camera and the
// input state hook into it in that order, so that a script line fed at frame N is seen in frame N.
namespace Engine::detail {

// Makes sure the frame-start step is installed (Runtime::Reset removes every system).
void EnsureInputStep();
// Parts of the step, called in this order each frame.
void StepInputScript();
void StepDepthCamera();
void ResetInputScript();
void ResetDepthCamera();

}  // namespace Engine::detail

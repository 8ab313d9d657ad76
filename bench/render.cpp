// Frame render time of a busy screen (buttons with labels, dimmed, tinted and half
// transparent clips, pictures, connector lines, a masked text pane) at two output sizes, drawn
// whole and drawn from its damage while one small clip moves.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/renderer.h"
#include "engine/stage.h"

namespace {

using engine::Clip;
using engine::ClipPtr;

// The index picks both place and look, so every run draws the same mix. Button 17 sits in column 1
// of row 2, at x 145 and y 130, and gets the dimming, the tint and the transparency together, as
// 17 leaves 1, 3 and 2 when divided by 4, 7 and 5.
ClipPtr button(engine::Stage& stage, int i) {
  auto b = Clip::create(&stage, "btn" + std::to_string(i));
  b->graphics().lineStyle(2, 0x204080);
  b->graphics().beginFill(0x80C0FF);
  b->graphics().drawRoundRect(0, 0, 110, 40, 16, 16);
  auto label = Clip::create(&stage, "label");
  label->textField().setSize(110, 32);
  engine::TextFormat f;
  f.size = 20;
  f.bold = i % 2 == 0;
  f.align = engine::TextFormat::Align::Center;
  label->textField().setFormat(f);
  label->textField().setText("Word " + std::to_string(i));
  label->setY(5);
  b->addChild(label);
  b->setPosition(20 + (i % 8) * 125, 20 + (i / 8) * 55);
  if (i % 4 == 1) b->setBrightness(-0.3);
  if (i % 7 == 3) b->setTint(0x44AA44);
  if (i % 5 == 2) b->setAlpha(0.7);
  return b;
}

void buildBusyScreen(engine::Stage& stage) {
  auto screen = Clip::create(&stage, "screen");
  stage.root().addChild(screen);
  screen->graphics().beginFill(0xF0F0E0);
  screen->graphics().drawRect(0, 0, 1024, 768);
  for (int i = 0; i < 40; ++i) screen->addChild(button(stage, i));
  for (int i = 0; i < 6; ++i) {
    auto pic = Clip::create(&stage, "pic" + std::to_string(i));
    pic->setPicture(engine::Picture{FIXTURES_DIR "/render/app/star.png", 96, 96, true, nullptr});
    pic->setPosition(40 + i * 150, 320);
    screen->addChild(pic);
  }
  auto lines = Clip::create(&stage, "lines");
  lines->graphics().lineStyle(4, 0xAA2222);
  for (int i = 0; i < 30; ++i) {
    lines->graphics().moveTo(40 + i * 30, 440);
    lines->graphics().lineTo(1000 - i * 30, 560);
  }
  screen->addChild(lines);
  auto pane = Clip::create(&stage, "pane");
  std::string story;
  for (int i = 0; i < 30; ++i) story += "The cat sat on the mat and read a book. ";
  pane->textField().setMultiline(true);
  pane->textField().setSize(900, 400);
  pane->textField().setText(story);
  pane->setPosition(60, 580);
  auto window = Clip::create(&stage, "window");
  window->graphics().beginFill(0);
  window->graphics().drawRect(60, 580, 900, 160);
  screen->addChild(window);
  screen->addChild(pane);
  pane->setMask(window);
}

// Differences between two readings are meaningful only on the same thread; work done on other
// threads is not counted.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct FrameTime {
  double wallMs, cpuMs;
};

// Medians over batches of frames, so that a busy machine's hiccups do not count; the
// processor time of this thread alone is steadier still when other programs compete.
FrameTime msPerFrame(engine::Stage& stage, int w, int h) {
  // A new renderer for each size starts without anything cached at the other size.
  engine::Renderer r;
  for (int i = 0; i < 5; ++i) r.render(stage, w, h);  // pictures and layouts cached
  // An odd number of batches makes index 4 of the sorted nine the true middle.
  const int batches = 9, frames = 20;
  std::vector<double> wall, cpu;
  for (int b = 0; b < batches; ++b) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = threadCpuMs();
    for (int i = 0; i < frames; ++i) r.render(stage, w, h);
    cpu.push_back((threadCpuMs() - c0) / frames);
    wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
        frames);
  }
  // The two lists are sorted apart, so the wall and processor medians may come from different
  // batches.
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  return {wall[batches / 2], cpu[batches / 2]};
}

// A frame drawn from its damage while one small clip moves on the busy screen, as the seek
// thumb of a playing dialogue does every tick: the damage is taken, the region redrawn.
FrameTime msPerMovingFrame(engine::Stage& stage, int w, int h) {
  auto thumb = Clip::create(&stage, "thumb");
  thumb->graphics().beginFill(0x3060C0);
  thumb->graphics().drawRoundRect(0, 0, 20, 20, 6, 6);
  thumb->setPosition(100, 300);
  stage.root().addChild(thumb);
  engine::Renderer r;
  r.render(stage, w, h, stage.takeDamage());
  const int batches = 9, frames = 20;
  std::vector<double> wall, cpu;
  for (int b = 0; b < batches; ++b) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = threadCpuMs();
    for (int i = 0; i < frames; ++i) {
      thumb->setX(100 + (b * frames + i) % 700 * 1.1);
      r.render(stage, w, h, stage.takeDamage());
    }
    cpu.push_back((threadCpuMs() - c0) / frames);
    wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
        frames);
  }
  thumb->discard();
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  return {wall[batches / 2], cpu[batches / 2]};
}

}  // namespace

int main() {
  engine::StageConfig config;
  engine::Stage stage(config);
  buildBusyScreen(stage);
  const FrameTime small = msPerFrame(stage, 1024, 768);
  const FrameTime large = msPerFrame(stage, 1920, 1080);
  std::printf(
      "frame render, busy screen, 1024x768:  %6.2f ms (processor %5.2f ms)   "
      "(target <= 4 ms)%s\n",
      small.wallMs, small.cpuMs, small.wallMs <= 4 ? "" : "   ABOVE TARGET");
  std::printf(
      "frame render, busy screen, 1920x1080: %6.2f ms (processor %5.2f ms)   "
      "(no target; full-HD output)\n",
      large.wallMs, large.cpuMs);
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
    const FrameTime moving = msPerMovingFrame(stage, w, h);
    std::printf(
        "frame from damage, busy screen, one 20 px clip moving, %dx%d: %6.3f ms (processor "
        "%5.3f ms)\n",
        w, h, moving.wallMs, moving.cpuMs);
  }
  return 0;
}

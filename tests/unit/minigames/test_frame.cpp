// The frame the minigames share: the pause overlay and every way out of a
// game, for the snake, space coconuts and the invaders, started from
// mission select or from the desktop.
#include "tests/unit/minigames/minigame_fixture.h"

namespace {

enum Action {
  START,          // a start press in play
  START_TWICE,    // open the overlay, then a second start press
  RESUME,
  QUIT,
  BACK_BUTTON,    // the back button of the intro or result screen
  BACK_IN_PLAY,   // the front end's back action during play
  BACK_OUT_OF_PLAY,
};

struct ExitCase {
  i32 state;
  i32 launched;
  Action action;
  i32 nextState;
  i32 sound19;
  i32 overlay;
  i32 playframes;  // play frames run past the pause on the action's frame
};

class FrameTest : public MinigameTest {
 protected:
  // The game in its play phase, or on the screen its back button is on.
  static void Place(i32 state, i32 launched, i32 playing) {
    Enter(state, launched);
    if (state == GAME_COCONUTS) g_ScreenPhase = playing ? 1 : 2;
    if (state == GAME_TRON) g_RoundState = playing ? 0 : 1;
    if (state == GAME_INVADERS) {
      g_RoundState = playing ? 1 : 2;
      Invaders_BuildFormation();
    }
    Frame({});
  }
  static void OpenOverlay(void) {
    Frame(Held(&InputState::start));
    Frame({});
    ASSERT_EQ(g_MinigamePauseActive, 1);
  }
};

TEST_F(FrameTest, PauseAndExitByGameAndStarter) {
  const ExitCase cases[] = {
      // The overlay opens and closes over every game.
      {GAME_TRON, 0, START, GAME_TRON, 0, 1, 0},
      {GAME_COCONUTS, 0, START, GAME_COCONUTS, 0, 1, 0},
      {GAME_INVADERS, 1, START, GAME_INVADERS, 0, 1, 0},
      {GAME_TRON, 0, START_TWICE, GAME_TRON, 0, 0, 1},
      {GAME_INVADERS, 0, START_TWICE, GAME_INVADERS, 0, 0, 1},
      {GAME_TRON, 0, RESUME, GAME_TRON, 0, 0, 1},
      {GAME_COCONUTS, 1, RESUME, GAME_COCONUTS, 0, 0, 1},
      {GAME_INVADERS, 0, RESUME, GAME_INVADERS, 0, 0, 1},
      // QUIT leaves for the starter's screen and runs nothing of the game.
      {GAME_TRON, 0, QUIT, GAME_MISSIONS, 1, 0, 0},
      {GAME_COCONUTS, 0, QUIT, GAME_MISSIONS, 1, 0, 0},
      {GAME_INVADERS, 0, QUIT, GAME_MISSIONS, 1, 0, 0},
      {GAME_INVADERS, 1, QUIT, GAME_OS, 1, 0, 0},
      {GAME_TRON, 1, QUIT, GAME_OS, 1, 0, 0},
      // The snake and coconuts back buttons always lead to mission select
      // with a sound; the invaders' follows the starter without one.
      {GAME_TRON, 0, BACK_BUTTON, GAME_MISSIONS, 1, 0, 0},
      {GAME_TRON, 1, BACK_BUTTON, GAME_MISSIONS, 1, 0, 0},
      {GAME_COCONUTS, 1, BACK_BUTTON, GAME_MISSIONS, 1, 0, 0},
      {GAME_INVADERS, 0, BACK_BUTTON, GAME_MISSIONS, 0, 0, 0},
      {GAME_INVADERS, 1, BACK_BUTTON, GAME_OS, 0, 0, 0},
      // The front end's back: the snake leaves even in play, the others
      // only outside it.
      {GAME_TRON, 0, BACK_IN_PLAY, GAME_MISSIONS, 1, 0, 0},
      {GAME_TRON, 1, BACK_IN_PLAY, GAME_OS, 1, 0, 0},
      {GAME_COCONUTS, 0, BACK_IN_PLAY, GAME_COCONUTS, 0, 0, 1},
      {GAME_INVADERS, 1, BACK_IN_PLAY, GAME_INVADERS, 0, 0, 1},
      {GAME_COCONUTS, 0, BACK_OUT_OF_PLAY, GAME_MISSIONS, 1, 0, 0},
      {GAME_INVADERS, 0, BACK_OUT_OF_PLAY, GAME_MISSIONS, 1, 0, 0},
      {GAME_INVADERS, 1, BACK_OUT_OF_PLAY, GAME_OS, 1, 0, 0},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " launched " << c.launched << " action " << c.action);
    Minigame_ResetGlobals();
    const i32 playing = c.action != BACK_BUTTON && c.action != BACK_OUT_OF_PLAY;
    Place(c.state, c.launched, playing);
    if (c.action == START_TWICE || c.action == RESUME || c.action == QUIT) OpenOverlay();
    ForgetSounds();
    const i32 before = g_MinigamePlayFrames;
    switch (c.action) {
      case START:
      case START_TWICE: Frame(Held(&InputState::start)); break;
      case RESUME: Activate(29); break;
      case QUIT: Activate(90); break;
      case BACK_BUTTON: Activate(1); break;
      case BACK_IN_PLAY:
      case BACK_OUT_OF_PLAY: Frame(Held(&InputState::bomb)); break;
    }
    EXPECT_EQ(g_GameState, c.nextState);
    EXPECT_EQ(SoundPlayed(19), c.sound19);
    EXPECT_EQ(g_MinigamePauseActive, c.overlay);
    EXPECT_EQ(g_MinigamePlayFrames - before, c.playframes);
    if (c.nextState == GAME_MISSIONS || c.nextState == GAME_OS) {
      EXPECT_EQ(g_FlightComputerLaunched, 0);
      EXPECT_EQ(g_ScreenPhase, 0);
    }
  }
}

TEST_F(FrameTest, PauseResultByState) {
  // RESUME skips the rest of the frame only in the memory test.
  const struct {
    i32 state;
    i32 resumeResult;
  } cases[] = {{GAME_TRON, 0}, {GAME_COCONUTS, 0}, {GAME_THRUST, 0}, {GAME_PELMANISM, 1}, {GAME_INVADERS, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Minigame_ResetGlobals();
    g_GameState = c.state;
    g_Input = {};
    EXPECT_EQ(MinigamePause_Update(), 0) << "closed, no press";
    g_Input.start = 1;
    EXPECT_EQ(MinigamePause_Update(), 1) << "opened";
    g_InputPrev = g_Input;
    EXPECT_EQ(MinigamePause_Update(), 1) << "held open";
    g_ButtonLock = 0;
    g_SelectedButton = SlotOf(29);
    g_InputPrev = {};
    g_Input = {};
    g_Input.fire = 1;
    EXPECT_EQ(MinigamePause_Update(), c.resumeResult);
    EXPECT_EQ(g_MinigamePauseActive, 0);
  }
}

TEST_F(FrameTest, OverlayKeepsTheLastPlayFrameAndShowsItsButtons) {
  Place(GAME_INVADERS, 0, 1);
  Frames(5);
  i32 before = 0;
  for (const SpriteRecord& s : g_SpritePool) before += s.active;
  OpenOverlay();
  Frames(3);
  i32 during = 0, overlay = 0;
  for (const SpriteRecord& s : g_SpritePool) {
    during += s.active;
    overlay += s.active && s.definition == MINIGAME_OVERLAY_DEF && s.layer == 8 ? 1 : 0;
  }
  EXPECT_EQ(overlay, 1);
  EXPECT_GE(during, before + 1) << "the game's sprites stay under the overlay";
  EXPECT_GE(SlotOf(29), 0);
  EXPECT_GE(SlotOf(90), 0);
}

}  // namespace

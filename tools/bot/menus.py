"""Menus the zone bot works by pad: title, main menu, zone select, briefing,
the warp grid and the zone-complete screen."""
from lockstep import Tapper, num
from zonedefs import *  # noqa: F401,F403


class Menus:
    def __init__(self, game):
        self.game = game
        self.a = Tapper(game, "A", 8)

    def idle_until(self, t, test, limit, what):
        start = self.game.frame
        while not test(t):
            if self.game.frame - start > limit:
                raise RuntimeError(f"{what}: not reached by frame {self.game.frame}")
            t = self.game.step()
        return t

    def to_zone_select(self, t):
        """From boot, title or main menu to zone select."""
        g = self.game
        start = g.frame
        while num(t, "state") != STATE_SELECT:
            state = num(t, "state")
            g.release_all()
            if state in (STATE_TITLE, STATE_MENU) and num(t, "save") == 4:
                self.a.tap()
            if g.frame - start > 600:
                raise RuntimeError(f"zone select not reached (state {state})")
            t = g.step()
        g.release_all()
        return g.step()

    def choose_zone(self, t, zone):
        """Zone select: the cursor onto `zone`, then SELECT; on to the briefing."""
        g = self.game
        start = g.frame
        while num(t, "state") == STATE_SELECT:
            cursor = num(t, "cursor")
            g.release_all()
            if g.frame % 4 < 2:
                if cursor < zone:
                    g.press("RIGHT")
                elif cursor > zone:
                    g.press("LEFT")
                elif g.frame - start > 10:
                    g.press("A")
            if g.frame - start > 1200:
                raise RuntimeError(f"zone {zone} could not be chosen (cursor {cursor})")
            t = g.step()
        g.release_all()
        return t

    def through_briefing(self, t):
        """The briefing's START and the tutorial pages, until the zone runs."""
        g = self.game
        start = g.frame
        while num(t, "state") == STATE_PLAY and (num(t, "briefing") > 0 or num(t, "tutorialpage") >= 0):
            g.release_all()
            if num(t, "briefing") > 12 or num(t, "tutorialpage") >= 0:
                self.a.tap()
            if g.frame - start > 3000:
                raise RuntimeError("the briefing never ended")
            t = g.step()
        g.release_all()
        return t

    def warp(self, t, zone):
        """Designer warp grid: pause, RESTART, YES, then the cell (+50 with Y)."""
        g = self.game
        cell = zone - 50 if zone >= 50 else zone
        start = g.frame
        phase = 0
        while num(t, "warpgrid") != 2:
            g.release_all()
            paused, confirm, grid = num(t, "paused"), num(t, "pauseconfirm"), num(t, "warpgrid")
            tick = g.frame % 6 < 3
            if grid == 1:
                cursor = num(t, "warpcursor")
                g.press("Y", 1 if zone >= 50 else 0)
                if tick and phase < 3:
                    if cursor % 10 < cell % 10:
                        g.press("RIGHT")
                    elif cursor % 10 > cell % 10:
                        g.press("LEFT")
                    elif cursor // 10 < cell // 10:
                        g.press("DOWN")
                    elif cursor // 10 > cell // 10:
                        g.press("UP")
                    else:
                        phase = 3
                if phase >= 3:
                    phase += 1
                    if phase > 6:
                        g.press("A")
            elif not paused:
                if tick and num(t, "hold") == 0 and num(t, "briefing") == 0:
                    g.press("START")
            elif confirm == 0:
                # RESTART is the second button of the pause list.
                if tick:
                    g.press("DOWN" if num(t, "button") < 1 else "A")
            elif confirm == 3:
                if tick:
                    g.press("RIGHT" if phase == 0 else "A")
                    phase = 1
            if g.frame - start > 1500:
                raise RuntimeError(f"the warp grid never reached zone {zone}")
            t = g.step()
        g.press("Y", 0)
        g.release_all()
        return g.step()


def after_complete(game, t, leave):
    """The zone-complete screen: past NEW ZONE UNLOCKED!, then, when
    `leave`, CONTINUE once (a second press would restart its exit count).
    Returns the trace of the frame it stops on and that of the screen's
    first frame (the results: zone XP, score, rescues), None if not seen."""
    g = game
    a = Tapper(g, "A", 8)
    shown = None
    start = g.frame
    while num(t, "state") == STATE_PLAY and num(t, "complete") > 0:
        g.release_all()
        if num(t, "complete") == 1:
            shown = shown or t
            if num(t, "pressed") == COMPLETE_CONTINUE:
                break  # CONTINUE taken: the screen leaves by itself
            # Staying: a few frames on the screen, so that the autosave of
            # the results has been written when the run ends.
            if not leave and g.frame - start > 40:
                return t, shown
            if g.frame - start > 20:
                a.tap()
        if g.frame - start > 3000:
            raise RuntimeError("the zone-complete screen was never left")
        t = g.step()
    g.release_all()
    while num(t, "state") == STATE_PLAY and num(t, "complete") > 0 and g.frame - start < 3000:
        t = g.step()
    return t, shown


def leave_complete_for_select(game, t):
    """From the zone-complete screen to zone select: CONTINUE, then the next
    zone's briefing left by a cancel press (B)."""
    t, _ = after_complete(game, t, leave=True)
    return back_to_select(game, t)


def back_to_select(game, t):
    """After a CONTINUE: zone select, or the next zone's briefing left by a
    cancel press (B)."""
    g = game
    start = g.frame
    while num(t, "state") != STATE_SELECT:
        g.release_all()
        if num(t, "briefing") > 12:
            g.press("B", 1 if g.frame % 8 < 4 else 0)
        if g.frame - start > 1500:
            raise RuntimeError("zone select not reached from the complete screen")
        t = g.step()
    g.release_all()
    return g.step()

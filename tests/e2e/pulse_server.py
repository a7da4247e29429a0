"""A PulseAudio server of the test's own, for the games that play through a
real sound server (test_pulse.py, test_sanitized.py --sound pulse)."""
import os
import subprocess

from checks import wait_until
from desktop import TestFailure, end_group


class PulseServer:
    """A PulseAudio server of its own: a private runtime folder, a null sink,
    the native protocol on a socket there, and no other module."""

    def __init__(self, folder):
        self.folder = os.path.join(folder, "pulse")
        self.socket = os.path.join(self.folder, "native")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.folder, HOME=self.folder,
                        PULSE_SERVER="unix:" + self.socket)
        self.process = None

    def __enter__(self):
        os.makedirs(self.folder, mode=0o700)
        with open(os.path.join(self.folder, "..", "pulse.log"), "wb") as log:
            self.process = subprocess.Popen(
                ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=false",
                 "--log-target=stderr", "-L", "module-null-sink sink_name=lumeko rate=44100 channels=2",
                 "-L", f"module-native-protocol-unix auth-anonymous=1 socket={self.socket}"],
                env=self.env, stdout=log, stderr=log, start_new_session=True)
        try:
            wait_until("PulseAudio to take clients", lambda: self.pactl("info", check=False) is not None, 10)
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        end_group(self.process)
        return False

    def client_env(self):
        """What a game needs to play into this server: SDL's PulseAudio driver,
        the server's socket and its runtime folder (libpulse keeps its own
        files there; the game's home is the test's, see GameWindow)."""
        return dict(SDL_AUDIODRIVER="pulseaudio", PULSE_SERVER=self.env["PULSE_SERVER"],
                    XDG_RUNTIME_DIR=self.env["XDG_RUNTIME_DIR"])

    def pactl(self, *args, check=True):
        done = subprocess.run(["pactl", *args], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=10)
        if done.returncode != 0:
            if check:
                raise TestFailure(f"pactl {' '.join(args)} failed: {done.stderr.decode(errors='replace')}")
            return None
        return done.stdout.decode(errors="replace")

    def streams(self):
        """The playback streams the server has now."""
        return [line for line in self.pactl("list", "short", "sink-inputs").splitlines() if line.strip()]

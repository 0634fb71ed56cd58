"""The program's sound player, recorded from a PulseAudio null sink.

usage: sound_test.py sequence|cutoff|server-returns|swapped-for-pipe SOUND_PROBE

sequence: twenty tones requested 0.6 s apart through one player, the first ten the same sound;
          each must be heard in full, at its time, at its own pitch.
cutoff:   a 2 s tone, then a short one 0.7 s later; the long tone must stop as the short starts.
server-returns: a sound is heard; the audio server is killed and five sounds are requested while
          it is away; once it is started again, the next sound requested is heard. The CPU time
          the player used over 10 s without a server is printed.
swapped-for-pipe: the audio server is stopped (SIGSTOP) as a sound is requested, and while the
          player waits for it the sound's file is replaced by a pipe; once the server goes on,
          the sound checked is heard, and the player ends within 1 s when asked to.
Skips (77) only when no PulseAudio server can be started here."""

import array
import math
import os
import signal
import subprocess
import sys
import time

from e2e_support import (SKIP, Session, audio_server_pid, check, main, start_audio_server, stop_audio_server,
                         wait_for)

RATE = 44100
WINDOW = 0.010  # seconds per analysis window
TONE = 0.3
PAD = 0.25  # trailing silence: the audio path drops the last ~120 ms of every sound
SEQUENCE_GAP = 0.6
# One sound again and again, as a game repeats its sounds, then ten different ones in turn.
SEQUENCE_PITCHES = [400] * 10 + [490 + 90 * k for k in range(10)]
LONG_PITCH, SHORT_PITCH = 500, 1500
LONG_TONE, CUTOFF_AFTER = 2.0, 0.7


def make_tone(session, folder, name, pitch, seconds):
    path = os.path.join(folder, name)
    session.run(["sox", "-n", "-r", str(RATE), "-b", "16", "-c", "1", path,
                 "synth", str(seconds), "sine", str(pitch), "vol", "0.5", "pad", "0", str(PAD)], check=True)
    return "wav\\" + name  # as the screens name their sounds


def record(session, probe, interval_ms, names, folder):
    """Plays the names through the probe while the sink's monitor is recorded; the samples."""
    session.start(["pacat", "-d", "test_sink", "--latency-msec=20", "--raw", "--format=s16le",
                   "--rate=%d" % RATE, "--channels=1", "/dev/zero"])
    raw_path = os.path.join(folder, "recording.raw")
    with open(raw_path, "wb") as raw:
        recorder = session.start(["parec", "-d", "test_sink.monitor", "--format=s16le", "--rate=%d" % RATE,
                                  "--channels=1", "--latency-msec=20"], stdout=raw)
        # A fresh null sink delivers nothing for a second or two, then runs in real time.
        wait_for("the recording to run", lambda: os.path.getsize(raw_path) > 2 * RATE, timeout=15)
        time.sleep(0.3)
        played = session.run([probe, str(interval_ms)] + names, cwd=folder, timeout=60)
        time.sleep(0.3)
        recorder.send_signal(signal.SIGINT)
        recorder.wait(5)
    check(played.returncode == 0, "the player refused a sound:\n" + played.stdout + played.stderr)
    samples = array.array("h")
    with open(raw_path, "rb") as raw:
        data = raw.read()
    samples.frombytes(data[:len(data) - len(data) % 2])
    check(len(samples) > RATE, "the recording is empty")
    return samples


def power(samples, pitch, start, length):
    """Goertzel power of one pitch over samples[start:start+length], normalised to a full-scale sine = 1."""
    coefficient = 2 * math.cos(2 * math.pi * pitch / RATE)
    s1 = s2 = 0.0
    for x in samples[start:start + length]:
        s1, s2 = x + coefficient * s1 - s2, s1
    value = s1 * s1 + s2 * s2 - coefficient * s1 * s2
    return value / (length * 32767 / 2) ** 2


def loud_windows(samples):
    size = int(RATE * WINDOW)
    threshold = (0.05 * 32767) ** 2  # tones play at half scale
    return [sum(x * x for x in samples[i:i + size]) / size > threshold
            for i in range(0, len(samples) - size, size)]


def bursts(samples):
    """(start, end) in seconds of each stretch of sound, short dropouts bridged."""
    found, start, quiet = [], None, 0
    for i, loud in enumerate(loud_windows(samples) + [False] * 5):
        if loud:
            start = i if start is None else start
            quiet = 0
        elif start is not None:
            quiet += 1
            if quiet > 3:
                found.append((start * WINDOW, (i - quiet + 1) * WINDOW))
                start, quiet = None, 0
    return found


def strongest(samples, start, end, pitches):
    a, b = int(start * RATE), int(end * RATE)
    return max(pitches, key=lambda pitch: power(samples, pitch, a, b - a))


def sequence(session, probe, folder):
    wav = os.path.join(folder, "wav")
    names = [make_tone(session, wav, "tone%d.wav" % pitch, pitch, TONE) for pitch in SEQUENCE_PITCHES]
    samples = record(session, probe, int(SEQUENCE_GAP * 1000), names, folder)
    heard = bursts(samples)
    check(len(heard) == len(names), "heard %d sounds of %d: %s" % (
        len(heard), len(names), ["%.2f-%.2f s %d Hz" % (a, b, strongest(samples, a, b, set(SEQUENCE_PITCHES)))
                                 for a, b in heard]))
    first = heard[0][0]
    for k, (start, end) in enumerate(heard):
        expected = first + k * SEQUENCE_GAP
        check(abs(start - expected) < 0.1, "sound %d starts at %.2f s, expected %.2f s" % (k, start - first,
                                                                                          expected - first))
        check(end - start > TONE - 0.04, "sound %d is heard for %.2f s of %.2f s" % (k, end - start, TONE))
        pitch = strongest(samples, start + 0.05, end - 0.05, set(SEQUENCE_PITCHES))
        check(pitch == SEQUENCE_PITCHES[k], "sound %d sounds at %d Hz, not %d Hz" % (k, pitch, SEQUENCE_PITCHES[k]))


def cutoff(session, probe, folder):
    wav = os.path.join(folder, "wav")
    names = [make_tone(session, wav, "long.wav", LONG_PITCH, LONG_TONE),
             make_tone(session, wav, "short.wav", SHORT_PITCH, TONE)]
    samples = record(session, probe, int(CUTOFF_AFTER * 1000), names, folder)
    size = int(RATE * 0.02)
    present = 0.01  # a tone at half scale gives 0.25

    def sounding(pitch, t):
        return power(samples, pitch, int(t * RATE), size) > present

    times = [i * size / RATE for i in range(len(samples) // size - 1)]
    long_times = [t for t in times if sounding(LONG_PITCH, t)]
    short_times = [t for t in times if sounding(SHORT_PITCH, t)]
    check(long_times, "the long tone was never heard")
    check(short_times, "the second sound was never heard")
    long_start, short_start = long_times[0], short_times[0]
    check(abs(short_start - long_start - CUTOFF_AFTER) < 0.1,
          "the second sound starts %.2f s after the first, not %.2f s" % (short_start - long_start, CUTOFF_AFTER))
    check(short_times[-1] - short_start > TONE - 0.06, "the second sound is cut short")
    lingering = [t for t in long_times if t > short_start + 0.06]
    check(not lingering, "the long tone still sounds %.2f s after the second sound started"
          % ((lingering[-1] - short_start) if lingering else 0))
    check(long_times[-1] > short_start - 0.1, "the long tone stopped before the second sound started")


def start_recording(session, folder, name):
    """The sink kept awake and its monitor recorded, once the recording runs; (recorder, path)."""
    session.start(["pacat", "-d", "test_sink", "--latency-msec=20", "--raw", "--format=s16le",
                   "--rate=%d" % RATE, "--channels=1", "/dev/zero"])
    raw_path = os.path.join(folder, name)
    raw = open(raw_path, "wb")
    recorder = session.start(["parec", "-d", "test_sink.monitor", "--format=s16le", "--rate=%d" % RATE,
                              "--channels=1", "--latency-msec=20"], stdout=raw)
    wait_for("the recording to run", lambda: os.path.getsize(raw_path) > 2 * RATE, timeout=15)
    time.sleep(0.3)
    return recorder, raw_path


def stop_recording(recorder, raw_path):
    recorder.send_signal(signal.SIGINT)
    recorder.wait(5)
    samples = array.array("h")
    with open(raw_path, "rb") as raw:
        data = raw.read()
    samples.frombytes(data[:len(data) - len(data) % 2])
    return samples


def cpu_seconds(pid):
    """The CPU time of every thread of the process, to the nanosecond."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as stat:
                total += int(stat.read().split()[0])
        except FileNotFoundError:
            pass
    return total / 1e9


def server_returns(session, probe, folder):
    wav = os.path.join(folder, "wav")
    before, away, after = (make_tone(session, wav, "tone%d.wav" % pitch, pitch, TONE) for pitch in (440, 660, 880))
    player = session.start([probe, "-"], cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def play(name):
        player.stdin.write(name + "\n")
        player.stdin.flush()
        return player.stdout.readline().split()[0]

    recorder, raw_path = start_recording(session, folder, "before.raw")
    check(play(before) == "played", "the first sound was refused")
    time.sleep(TONE + PAD + 0.3)
    check(bursts(stop_recording(recorder, raw_path)), "the first sound was not heard")

    stop_audio_server(session)
    wait_for("the audio server to end", lambda: session.run(["pactl", "info"]).returncode != 0)
    for _ in range(5):
        play(away)
        time.sleep(0.4)
    start = cpu_seconds(player.pid)
    time.sleep(10)
    print("CPU time of the player over 10 s without an audio server: %.2f ms"
          % (1000 * (cpu_seconds(player.pid) - start)))

    check(start_audio_server(session), "the audio server did not start again")
    recorder, raw_path = start_recording(session, folder, "after.raw")
    check(play(after) == "played", "the sound after the server came back was refused")
    time.sleep(TONE + PAD + 0.5)
    samples = stop_recording(recorder, raw_path)
    heard = bursts(samples)
    check(heard, "the first sound after the server came back was not heard (%.1f s recorded)"
          % (len(samples) / RATE))
    pitch = strongest(samples, heard[0][0] + 0.05, heard[0][1] - 0.05, {440, 660, 880})
    check(pitch == 880, "the sound heard after the server came back is at %d Hz, not 880 Hz" % pitch)
    print("the first sound requested after the server came back was heard, at %d Hz, %.2f s long"
          % (pitch, heard[0][1] - heard[0][0]))
    player.stdin.close()
    player.wait(10)


def swapped_for_pipe(session, probe, folder):
    name = make_tone(session, os.path.join(folder, "wav"), "tone.wav", 440, TONE)
    path = os.path.join(folder, "wav", "tone.wav")
    player = session.start([probe, "-"], cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    recorder, raw_path = start_recording(session, folder, "swapped.raw")
    time.sleep(0.3)
    server = audio_server_pid(session)
    os.kill(server, signal.SIGSTOP)
    try:
        player.stdin.write(name + "\n")
        player.stdin.flush()
        check(player.stdout.readline().split()[0] == "played", "the sound was refused")
        time.sleep(0.5)  # the player is waiting for the server
        os.mkfifo(path + ".pipe")
        os.rename(path + ".pipe", path)
    finally:
        os.kill(server, signal.SIGCONT)
    time.sleep(TONE + PAD + 0.5)
    check(bursts(stop_recording(recorder, raw_path)), "the sound checked was not heard")
    player.stdin.close()
    asked = time.monotonic()
    try:
        player.wait(1.0)
    except subprocess.TimeoutExpired:
        check(False, "the player did not end within 1 s of being asked to")
    print("the file swapped for a pipe: the sound checked was heard, the player ended after %.2f s"
          % (time.monotonic() - asked))


def test():
    scenario, probe = sys.argv[1], os.path.abspath(sys.argv[2])
    run = {"sequence": sequence, "cutoff": cutoff, "server-returns": server_returns,
           "swapped-for-pipe": swapped_for_pipe}[scenario]
    with Session() as session:
        if not start_audio_server(session):
            print("SKIPPED: no PulseAudio server could be started", file=sys.stderr)
            return SKIP
        try:
            folder = session.folder("play")
            os.makedirs(os.path.join(folder, "wav"))
            run(session, probe, folder)
        finally:
            stop_audio_server(session)


if __name__ == "__main__":
    main(test)

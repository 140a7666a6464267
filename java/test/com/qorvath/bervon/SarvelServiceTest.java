package com.qorvath.bervon;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * Runs the native methods of SarvelService on a real JVM against test voices
 * written by the write_test_voice program (its path is the first argument).
 * Prints one line per check and "N passed, N failed"; exits non-zero when a
 * check fails.
 */
public final class SarvelServiceTest {
    private static int passed;
    private static int failed;

    private static void check(boolean ok, String what) {
        if (ok) {
            passed++;
        } else {
            failed++;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEquals(long want, long got, String what) {
        check(want == got, what + ": expected " + want + ", got " + got);
    }

    /** Start and end indices of the words (runs of letters) of text. */
    private static List<int[]> words(String text) {
        List<int[]> w = new ArrayList<>();
        for (int i = 0; i < text.length(); i++) {
            if (!Character.isLetter(text.charAt(i))) continue;
            int j = i;
            while (j + 1 < text.length() && Character.isLetter(text.charAt(j + 1))) j++;
            w.add(new int[] {i, j});
            i = j;
        }
        return w;
    }

    /** Every non-zero sample of the test voices has a low byte one above its high byte. */
    private static void checkLittleEndian(byte[] bytes, String what) {
        check(bytes.length % 2 == 0, what + ": an even number of bytes");
        int nonZero = 0;
        boolean ok = true;
        for (int i = 0; i + 1 < bytes.length; i += 2) {
            int lo = bytes[i] & 0xFF;
            int hi = bytes[i + 1] & 0xFF;
            if (lo == 0 && hi == 0) continue;
            nonZero++;
            if (lo != hi + 1) ok = false;
        }
        check(nonZero > 0, what + ": some samples are not silent");
        check(ok, what + ": samples are 16-bit little-endian");
    }

    /** The word triples of text: one per word, in order, at rising samples. */
    private static void checkWords(String text, long[] triples, int samples, String what) {
        List<int[]> w = words(text);
        long previousStart = -1;
        for (int k = 0; k < w.size(); k++) {
            long start = triples[3 * k];
            check(start > previousStart && start < samples, what + ": word " + k + " starts at sample " + start);
            previousStart = start;
            checkEquals(w.get(k)[0], triples[3 * k + 1], what + ": first character of word " + k);
            checkEquals(w.get(k)[1], triples[3 * k + 2], what + ": last character of word " + k);
        }
        checkEquals(-7, triples[3 * w.size()], what + ": nothing written past the words");
    }

    private static long[] filled(int n) {
        long[] a = new long[n];
        Arrays.fill(a, -7);
        return a;
    }

    private static byte[] speak(SarvelService s, String text, long[] words) {
        return s.synthesizeWholeText(text, 100, 100, words, 4, 1, 1, 0);
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.out.println("usage: SarvelServiceTest WRITE_TEST_VOICE");
            System.exit(2);
        }
        Path dir = Files.createTempDirectory("sarvel_test");
        try {
            Process p = new ProcessBuilder(args[0], dir.toString()).inheritIO().start();
            if (p.waitFor() != 0) throw new IOException("write_test_voice failed");
            run(dir.toString() + File.separator);
        } finally {
            try (Stream<Path> files = Files.walk(dir)) {
                files.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
            }
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    private static void run(String dir) {
        SarvelService s = new SarvelService();
        String rules = dir + "textnorm/";
        String voice = dir + "voice/";

        // Directory strings of 200 bytes or more are refused: bytes, not
        // characters (each "\u0105" is two bytes of modified UTF-8).
        s.unloadLibraries();
        checkEquals(-20, s.initOKSA(rules + "/".repeat(200 - rules.length()), voice), "200-byte rules directory");
        checkEquals(-20, s.initOKSA("/tmp/" + "\u0105".repeat(100) + "/", voice), "105 characters of 206 bytes");
        checkEquals(-35, s.initOKSA(rules, voice + "/".repeat(200 - voice.length())), "200-byte voice directory");
        checkEquals(0, s.initOKSA(rules + "/".repeat(199 - rules.length()), voice + "/".repeat(199 - voice.length())),
                "199-byte directories");
        s.unloadLibraries();
        checkEquals(0, s.initOKSA(rules, voice), "initOKSA");
        checkEquals(0, s.initOKSA("/nonexistent/", voice), "initOKSA again with the same voice");

        // Lithuanian text: samples and the words of the input.
        String text = "Labas rytas. \u0104\u017euolas \u0161lam\u0117jo, sesut\u0117 \u010Diulb\u0117jo!";
        long[] words = filled(64);
        byte[] bytes = speak(s, text, words);
        check(bytes != null, "Lithuanian text is spoken");
        if (bytes != null) {
            checkLittleEndian(bytes, "Lithuanian text");
            checkWords(text, words, bytes.length / 2, "Lithuanian text");
        }

        // No word array: no result, though synthesis succeeds.
        check(speak(s, text, null) == null, "a null word array gives null");

        // A word array too short: the usual exception, and the engine goes on.
        boolean thrown = false;
        try {
            speak(s, text, new long[5]);
        } catch (ArrayIndexOutOfBoundsException e) {
            thrown = true;
        }
        check(thrown, "a short word array raises ArrayIndexOutOfBoundsException");
        long[] again = filled(64);
        byte[] bytesAgain = speak(s, text, again);
        check(bytesAgain != null && Arrays.equals(bytes, bytesAgain), "the same text after the exception");
        check(Arrays.equals(words, again), "the same words after the exception");

        // A text without speech: an empty array, the words untouched.
        long[] none = filled(6);
        byte[] empty = speak(s, "", none);
        check(empty != null && empty.length == 0, "an empty text gives an empty array");
        check(Arrays.equals(none, filled(6)), "an empty text writes no words");
        check(s.synthesizeWholeText(null, 100, 100, none, 4, 1, 1, 0) == null, "a null text gives null");

        // The one-word example: the word starts at sample 1000 and character
        // 0, and its last phoneme came from character 1.
        s.unloadLibraries();
        checkEquals(0, s.initOKSA(rules, dir + "example/"), "initOKSA with the example voice");
        long[] one = filled(4);
        byte[] example = speak(s, "la.", one);
        check(example != null && example.length == 10000, "the example gives 5000 samples");
        check(one[0] == 1000 && one[1] == 0 && one[2] == 1 && one[3] == -7, "the example's triple is 1000, 0, 1: "
                + Arrays.toString(one));

        // More events than the first array holds: spoken again with larger
        // arrays, every word delivered.
        s.unloadLibraries();
        checkEquals(0, s.initOKSA(rules, dir + "ninefold/"), "initOKSA with nine phonemes per A");
        String as = "a ".repeat(1000);  // 2000 characters, 7000 events, 1000 words of 9 phonemes
        long[] cut = filled(3 * 1000 + 1);
        byte[] truncated = speak(s, as, cut);
        check(truncated != null && truncated.length > 0, "a synthesis that fills the event array is delivered");
        if (truncated != null) {
            int n = 0;
            while (n < 1000 && cut[3 * n] != -7) n++;
            check(n == 1000, "every word, none lost to the first capacity: " + n);
            for (int k = 0; k < n; k++) {
                if (cut[3 * k + 1] != 2 * k || cut[3 * k + 2] != 2 * k || cut[3 * k] >= truncated.length / 2) {
                    check(false, "word " + k + " of the truncated text: " + cut[3 * k] + " " + cut[3 * k + 1] + " "
                            + cut[3 * k + 2]);
                    break;
                }
            }
        }
        s.unloadLibraries();
    }
}

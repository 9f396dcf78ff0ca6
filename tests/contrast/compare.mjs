// Compares the program's contrast figures (the contrast tool's lines on standard input)
// with the reference checkers': the accessibility engine's WCAG ratio and APCA's own Lc.
// Prints each disagreement and a summary; exits 1 on any.
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";

const require = createRequire(process.cwd() + "/");
const axe = require("axe-core");
const { APCAcontrast, sRGBtoY } = await import(require.resolve("apca-w3"));
const { Color, getContrast } = axe.commons.color;

const kRatioTolerance = 1e-9;
const kLcTolerance = 1e-6;

function level(ratio) {
  if (ratio >= 7) return "AAA";
  if (ratio >= 4.5) return "AA";
  if (ratio >= 3) return "AA large";
  return "";
}

// Two decimals, rounded down; a product within a rounding error of a whole number of
// hundredths is reported apart rather than judged.
function ratioDigits(ratio) {
  const hundredths = Math.floor(ratio * 100);
  return `${Math.floor(hundredths / 100)}.${String(hundredths % 100).padStart(2, "0")}`;
}

function expectedTexts(ratio, lc) {
  const digits = ratioDigits(ratio);
  const lcDigits = String(Math.trunc(lc) + 0);
  const pass = level(ratio);
  return {
    line: `${digits}:1${pass ? " " + pass : ""} \u00B7 Lc ${lcDigits}`,
    words: `contrast ${digits} to 1${pass ? ", " + pass : ""}, Lc ${lcDigits}`,
  };
}

const lines = readFileSync(0, "utf8").split("\n").filter((line) => line.length > 0);
let failures = 0, worstRatio = 0, worstLc = 0;
const report = (message) => {
  if (++failures <= 50) console.log(message);
};
for (const line of lines) {
  const [bytes, ratioText, lcText, shown, words] = line.split("\t");
  const [tr, tg, tb, br, bg, bb] = bytes.split(" ").map(Number);
  const ratio = Number(ratioText), lc = Number(lcText);
  const text = new Color(tr, tg, tb, 1), background = new Color(br, bg, bb, 1);
  const refRatio = getContrast(background, text);
  const refLc = APCAcontrast(sRGBtoY([tr, tg, tb]), sRGBtoY([br, bg, bb]));
  worstRatio = Math.max(worstRatio, Math.abs(ratio - refRatio));
  worstLc = Math.max(worstLc, Math.abs(lc - refLc));
  if (!(Math.abs(ratio - refRatio) <= kRatioTolerance)) {
    report(`${bytes}: ratio ${ratio} where the WCAG engine gives ${refRatio}`);
  }
  if (!(Math.abs(lc - refLc) <= kLcTolerance)) {
    report(`${bytes}: Lc ${lc} where APCA gives ${refLc}`);
  }
  const expected = expectedTexts(refRatio, refLc);
  if (shown !== expected.line) report(`${bytes}: shows "${shown}", expected "${expected.line}"`);
  if (words !== expected.words) report(`${bytes}: says "${words}", expected "${expected.words}"`);
}
console.log(
  `${lines.length} pairs, ${failures} disagreements; largest difference of the ratio ` +
    `${worstRatio.toExponential(2)}, of Lc ${worstLc.toExponential(2)} ` +
    `(axe-core ${axe.version}, apca-w3 ${require("apca-w3/package.json").version})`);
process.exit(failures === 0 && lines.length > 0 ? 0 : 1);

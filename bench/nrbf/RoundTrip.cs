// roundtrip.exe [MILLISECONDS]: Mono's side of the round-trip bench. BinaryFormatter (with
// the game's surrogates) serializes the typical 10-part car into memory and deserializes it,
// for about MILLISECONDS after a warm-up; prints the median microseconds of one round trip
// over 20 batches and the stream's size. The car is TypicalCar.h's.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using BoltBuggies.Engine;

public static class RoundTrip {
  static ScrewData[] Screws(params bool[] states) {
    var s = new ScrewData[states.Length];
    for (int i = 0; i < states.Length; ++i) s[i] = new ScrewData(states[i]);
    return s;
  }

  static CarItemData Part(string id, float x, float y, params bool[] states) {
    return new CarItemData(id, new Vector3(x, y, 0), new Vector3(x + 3.2f, y + 1, 0), Screws(states));
  }

  static CarData Car() {
    var car = new CarData("car_green", "head_boy");
    car.dummyItem.screws = Screws(true, true, false);
    car.CarItems_body = new CarItemData[] { Part("body_jeep", 0, 0.5f, true, true, true, false, true, false) };
    car.CarItems_engine = new CarItemData[] { Part("engine_v8", 1, 0.5f, true, false) };
    car.CarItems_accessory = new CarItemData[] {
      Part("acc_spoiler", -1.5f, 1.5f, true), Part("acc_light", 1.5f, 1, true),
      Part("acc_flag", -1, 2, false), Part("acc_horn", 0.5f, 1.5f, true, false) };
    car.CarItems_wheel = new CarItemData[] {
      Part("wheel_big", -1.5f, -0.5f, true), Part("wheel_big", 1.5f, -0.5f, true),
      Part("wheel_small", -0.5f, -0.5f, false), Part("wheel_small", 0.5f, -0.5f, true) };
    return car;
  }

  public static int Main(string[] args) {
    double budgetMs = args.Length > 0 ? double.Parse(args[0]) : 500;
    var formatter = new BinaryFormatter();
    var selector = new SurrogateSelector();
    var all = new StreamingContext(StreamingContextStates.All);
    selector.AddSurrogate(typeof(Vector3), all, new Vector3SerializationSurrogate());
    selector.AddSurrogate(typeof(Quaternion), all, new QuaternionSerializationSurrogate());
    formatter.SurrogateSelector = selector;
    CarData car = Car();
    long size = 0;
    Action roundTrip = () => {
      var stream = new MemoryStream();
      formatter.Serialize(stream, car);
      size = stream.Length;
      stream.Position = 0;
      if (!(formatter.Deserialize(stream) is CarData)) throw new Exception("not a car");
    };
    for (int i = 0; i < 2000; ++i) roundTrip();  // the JIT's warm-up
    long batch = 1;
    for (;;) {
      var w = Stopwatch.StartNew();
      for (long i = 0; i < batch; ++i) roundTrip();
      if (w.Elapsed.TotalMilliseconds > budgetMs / 20 || batch > (1L << 24)) break;
      batch *= 2;
    }
    var us = new List<double>();
    for (int b = 0; b < 20; ++b) {
      var w = Stopwatch.StartNew();
      for (long i = 0; i < batch; ++i) roundTrip();
      us.Add(w.Elapsed.TotalMilliseconds * 1000.0 / batch);
    }
    us.Sort();
    Console.WriteLine(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                    "{0:F3} us per round trip ({1} bytes)", us[10], size));
    return 0;
  }
}
